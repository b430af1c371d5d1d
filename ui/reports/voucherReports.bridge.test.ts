// The voucher reports against the real SQL service: which vouchers and lines
// each read takes for a period (both ends inclusive, live only), their
// order, and the item and category totals.
import { beforeAll, describe, expect, it } from 'vitest';
import { TableNames, unitOfWork } from '../db';
import type { Period } from '../frame/period';
import { useQuietBridge } from '../testing/quietBridge';
import { blankVoucherLine, blankVoucherMaster, type VoucherMaster } from '../vouchers/records';
import { readAllRows } from '../frame/grid/listWindow';
import { categorySummaryByGroup, itemSummaryByGroup, salesReceiptSource, tableVoucherSource, voucherListSource } from './voucherReports';
import { freshCompany } from '../testing/companyFile';

useQuietBridge();

let CID = '';
const F = new Date(2025, 5, 10).getTime();
const T = F + 86_400_000 - 1;
const PERIOD: Period = [F, T];

type Line = [pricing: string, item: string, name: string, variant: string, qnty: number, amount: number, live?: boolean];
type Voucher = Partial<VoucherMaster> & { id: string; lines?: Line[] };

const VOUCHERS: Voucher[] = [
  { id: 'S_BEFORE', vch_group: 1, long_date: F - 1, sl_no: 1, table_id: 'T1', lines: [['P1', 'I1', 'TEA', 'PRIMARY', 9, 900]] },
  { id: 'S_FROM', vch_group: 1, long_date: F, sl_no: 2, table_id: 'T1', lines: [['P1', 'I1', 'TEA', 'PRIMARY', 2, 4000], ['P2', 'I2', 'COFFEE', 'LARGE', 1, 5000, false]] },
  { id: 'S_SAME_MS_LOW', vch_group: 1, long_date: F + 7, sl_no: 3, table_id: 'T2', lines: [['P2', 'I2', 'COFFEE', 'LARGE', 1, 5000]] },
  { id: 'S_SAME_MS_HIGH', vch_group: 1, long_date: F + 7, sl_no: 4, table_id: 'T1', lines: [['P3', 'I2', 'COFFEE', 'SMALL', 0.1, 300], ['P3', 'I2', 'COFFEE', 'SMALL', 0.2, 600]] },
  { id: 'S_TO', vch_group: 1, long_date: T, sl_no: 5, table_id: 'T1', lines: [['P9', 'I9', 'GONE', 'PRIMARY', 1, 100]] },
  { id: 'S_AFTER', vch_group: 1, long_date: T + 1, sl_no: 6, table_id: 'T1', lines: [['P1', 'I1', 'TEA', 'PRIMARY', 9, 900]] },
  { id: 'S_DELETED', vch_group: 1, long_date: F + 3, sl_no: 7, table_id: 'T1', is_active: 'N', lines: [['P1', 'I1', 'TEA', 'PRIMARY', 9, 900]] },
  { id: 'P_FROM', vch_group: 3, long_date: F, sl_no: 1, table_id: 'T1', lines: [['P1', 'I1', 'TEA', 'PRIMARY', 50, 50000]] },
];

beforeAll(async () => {
  CID = await freshCompany('RV');
  await unitOfWork((tx) => {
    for (const [id, cat_id, cat_name] of [['I1', 'C1', 'HOT DRINKS'], ['I2', 'C2', '']]) {
      tx.insertRow(TableNames.RESTRO_INVENTORY_MASTER, { id, cid: CID, item_code: id, item_name: id, cat_id, cat_name, group_id: 'G', is_active: 'Y' });
    }
    for (const { lines = [], ...v } of VOUCHERS) {
      tx.insertRow(TableNames.RESTRO_VCH_MASTER, { ...blankVoucherMaster(), cid: CID, is_active: 'Y', vch_no: `25/${v.sl_no}`, ...v });
      lines.forEach(([pricing_id, item_id, item_name, item_variant, qnty_billed, item_total_incl, live = true], i) =>
        tx.insertRow(TableNames.RESTRO_VCH_ITEMS, {
          ...blankVoucherLine(),
          id: `${v.id}-${i}`,
          cid: CID,
          master_id: v.id,
          pricing_id,
          item_id,
          item_name,
          item_variant,
          unit: 'CUP',
          qnty_billed,
          item_total_incl,
          is_active: live ? 'Y' : 'N',
        }),
      );
    }
  });
});

const ids = (rows: readonly { id: string }[] | null) => (rows ?? []).map((r) => r.id);
const byId = <R extends { id: string }>(rows: R[]) => [...rows].sort((a, b) => a.id.localeCompare(b.id));

describe('voucher reads over a period', () => {
  it.each<[string, () => Promise<{ id: string }[] | null>, string[]]>([
    ['voucherListSource of sales, newest first, the higher serial first within one time', () => readAllRows(voucherListSource(1, PERIOD)), ['S_TO', 'S_SAME_MS_HIGH', 'S_SAME_MS_LOW', 'S_FROM']],
    ['salesReceiptSource', () => readAllRows(salesReceiptSource(PERIOD)), ['S_TO', 'S_SAME_MS_HIGH', 'S_SAME_MS_LOW', 'S_FROM']],
    ['voucherListSource of purchases', () => readAllRows(voucherListSource(3, PERIOD)), ['P_FROM']],
    ['tableVoucherSource, sales only', () => readAllRows(tableVoucherSource('T1', PERIOD)), ['S_TO', 'S_SAME_MS_HIGH', 'S_FROM']],
    ['tableVoucherSource of no table', () => readAllRows(tableVoucherSource('NOPE', PERIOD)), []],
    ['voucherListSource of a group without vouchers', () => readAllRows(voucherListSource(27, PERIOD)), []],
  ])('%s', async (_name, read, expected) => {
    expect(ids(await read())).toEqual(expected);
  });

  it('sums the live lines of live sales by item, by price row with variants, and by present category', async () => {
    expect(byId(await itemSummaryByGroup(1, PERIOD))).toEqual([
      { id: 'I1', item_name: 'TEA', unit: 'CUP', qnty_billed: 2, amount: 4000 },
      { id: 'I2', item_name: 'COFFEE', unit: 'CUP', qnty_billed: expect.closeTo(1.3, 9), amount: 5900 },
      { id: 'I9', item_name: 'GONE', unit: 'CUP', qnty_billed: 1, amount: 100 },
    ]);
    expect(byId(await itemSummaryByGroup(1, PERIOD, true)).map((r) => [r.id, r.variant_name, r.amount])).toEqual([
      ['P1', 'PRIMARY', 4000],
      ['P2', 'LARGE', 5000],
      ['P3', 'SMALL', 900],
      ['P9', 'PRIMARY', 100],
    ]);
    // A line whose item has no master row counts in no category.
    expect(byId(await categorySummaryByGroup(1, PERIOD))).toEqual([
      { id: 'C1', cat_name: 'HOT DRINKS', qnty_billed: 2, amount: 4000 },
      { id: 'C2', cat_name: '', qnty_billed: expect.closeTo(1.3, 9), amount: 5900 },
    ]);
  });
});
