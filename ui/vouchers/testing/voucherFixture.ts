// A company for the voucher core's bridge tests and benchmark: a freshly
// upgraded file (default ledgers and setup rows seeded) with a few price
// rows, line builders in the pages' calling sequences, and the checks that
// the books and the stock registers hold after every voucher action.
import { expect } from 'vitest';
import { QueryBuilder, TableNames, execSql, insertRow, openCompanyDb } from '../../db';
import { blankPriceRow } from '../../inventory/records';
import { freshCompany as freshCompanyFile } from '../../testing/companyFile';
import { blankVoucherLine, num, type VoucherLineRecord, type VoucherMaster } from '../records';
import { computeVoucherTotals } from '../totals';
import { VoucherLine, type LineItemSource } from '../voucherLine';

type Row = Record<string, unknown>;

/** A tea (GST 5 %, pieces) and rice (GST 5 %, kilograms to three decimals). */
export const TEA = { id: 'P-TEA', item_id: 'I-TEA', item_name: 'TEA', variant_name: 'PRIMARY', mrp: 12000, gst_p: 500, vat_p: 0, service_p: 0, unit: 'PCS', unit_decimal: 0 };
export const RICE = { id: 'P-RICE', item_id: 'I-RICE', item_name: 'RICE', variant_name: 'PRIMARY', mrp: 0, gst_p: 500, vat_p: 0, service_p: 0, unit: 'KG', unit_decimal: 3 };
export const COFFEE = { id: 'P-COFFEE', item_id: 'I-COFFEE', item_name: 'COFFEE', variant_name: 'PRIMARY', mrp: 15000, gst_p: 500, vat_p: 0, service_p: 500, unit: 'CUP', unit_decimal: 0 };

/** Signs in as a new company with an upgraded file and the three price rows; answers its id. */
export async function freshCompany(prefix = 'V'): Promise<string> {
  const company = await freshCompanyFile(prefix);
  for (const item of [TEA, RICE, COFFEE]) {
    const row = { ...blankPriceRow(), id: item.id, cid: company, item_id: item.item_id, item_code: item.id, item_name: item.item_name, group_id: 'G', cat_id: 'C', variant_group: '1', variant_name: 'PRIMARY', unit: item.unit, unit_decimal: item.unit_decimal, gst_p: item.gst_p, service_p: item.service_p, opening_stock: 100, opening_value: 5000, closing_stock: 100, closing_value: 5000 };
    expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, row)).toBe(1);
  }
  return company;
}

/** A sales line as the sales line editor builds it. */
export function saleLine(header: VoucherMaster, item: LineItemSource, qty: number | string, priceIncl: number): VoucherLineRecord {
  return new VoucherLine(blankVoucherLine(), header).setItem(item).setQuantity(qty).setPriceIncl(priceIncl).calculate().getItem();
}

/** A cost line as the purchase, production and consumption editors build it. */
export function costLine(header: VoucherMaster, item: LineItemSource & { gst_p: number; vat_p: number }, qty: number | string, costExcl: number): VoucherLineRecord {
  return new VoucherLine(blankVoucherLine(), header)
    .setItem(item)
    .setQuantity(qty)
    .setPrice(0, 0, costExcl)
    .setDiscount(0, 0)
    .setTaxes(item.gst_p, item.vat_p, 0)
    .calculate()
    .getItem();
}

/** A copy of a line with a new quantity, recalculated as the editors do. */
export function withQuantity(header: VoucherMaster, line: VoucherLineRecord, qty: number | string): VoucherLineRecord {
  return new VoucherLine({ ...line }, header).setQuantity(qty).calculate().getItem();
}

export const rows = async (table: string, where = '1 = ?', params: unknown[] = [1]): Promise<Row[]> =>
  (await new QueryBuilder().from(table).where(where, params as string[]).orderBy('rowid').getRows<Row>()) ?? [];

/** Every row of the four tables a voucher action writes, to compare before and after. */
export async function snapshot(): Promise<Row[][]> {
  return Promise.all(
    [TableNames.RESTRO_VCH_MASTER, TableNames.RESTRO_VCH_ITEMS, TableNames.APP_LEDGER_ACCOUNT, TableNames.RESTRO_INVENTORY_PRICE_N_STK].map((t) => rows(t)),
  );
}

/** Adds a trigger refusing one statement; answers the statement that drops it. */
export async function refuse(name: string, on: string, when = '1'): Promise<() => Promise<void>> {
  expect(await execSql(`CREATE TRIGGER ${name} ${on} WHEN ${when} BEGIN SELECT RAISE(ABORT, 'refused by ${name}'); END`)).toBeGreaterThanOrEqual(0);
  return async () => {
    await execSql(`DROP TRIGGER IF EXISTS ${name}`);
  };
}

const TOTAL_FIELDS = ['mrp_total', 'price_total_incl', 'price_total_excl', 'disc_a', 'item_total_incl', 'item_total_excl', 'gst_total', 'vat_total', 'schrg_total', 'round_off', 'grand_total'] as const;

function near(actual: unknown, expected: number, what: string): void {
  expect(Math.abs(num(actual) - expected), `${what}: ${String(actual)} against ${expected}`).toBeLessThan(1e-6);
}

/** Σ debit = Σ credit over the live posting rows of the file. */
export async function expectBalancedBooks(): Promise<void> {
  const live = await rows(TableNames.APP_LEDGER_ACCOUNT, 'is_active = ?', ['Y']);
  const debit = live.reduce((sum, p) => sum + num(p.debit), 0);
  const credit = live.reduce((sum, p) => sum + num(p.credit), 0);
  near(debit, credit, 'debits against credits');
}

/** The stored header holds the totals of its stored live lines. */
export async function expectHeaderOfLines(id: string): Promise<Row> {
  const header = (await new QueryBuilder().from(TableNames.RESTRO_VCH_MASTER).get<Row>(id))!;
  expect(header, `header ${id}`).not.toBeNull();
  const lines = await rows(TableNames.RESTRO_VCH_ITEMS, 'master_id = ? AND is_active = ?', [id, 'Y']);
  const totals = computeVoucherTotals(lines as unknown as VoucherLineRecord[], header as unknown as VoucherMaster);
  for (const field of TOTAL_FIELDS) near(header[field], totals[field], field);
  return header;
}

/**
 * Every live price row's register equals its opening plus the sums of the
 * live lines of live vouchers on it, as the stock reconciliation rebuilds them.
 */
export async function expectRegistersOfLines(): Promise<void> {
  const db = await openCompanyDb();
  const sums = await db!.select<{ pricing_id: string; io_type: string; qty: number; value: number }>(
    'SELECT i.pricing_id, i.io_type, SUM(i.qnty_shipped) AS qty, SUM(i.item_total_excl) AS value FROM restro_vch_items i ' +
      'INNER JOIN restro_vch_master m ON m.id = i.master_id AND m.cid = i.cid WHERE i.is_active = ? AND m.is_active = ? GROUP BY i.pricing_id, i.io_type',
    ['Y', 'Y'],
  );
  const sum = (id: unknown, io: string) => sums.find((s) => s.pricing_id === id && s.io_type === io) ?? { qty: 0, value: 0 };
  for (const row of await rows(TableNames.RESTRO_INVENTORY_PRICE_N_STK, 'is_active = ?', ['Y'])) {
    const inward = sum(row.id, 'I');
    const outward = sum(row.id, 'O');
    const what = `register of ${String(row.id)}`;
    near(row.inward_stock, num(inward.qty), `${what} inward_stock`);
    near(row.inward_value, num(inward.value), `${what} inward_value`);
    near(row.outward_stock, num(outward.qty), `${what} outward_stock`);
    near(row.outward_value, num(outward.value), `${what} outward_value`);
    near(row.closing_stock, num(row.opening_stock) + num(inward.qty) - num(outward.qty), `${what} closing_stock`);
    near(row.closing_value, num(row.opening_value) + num(inward.value) - num(outward.value), `${what} closing_value`);
  }
}

/** The posting rows of a voucher, by row id. */
export async function postingsOf(header: Pick<VoucherMaster, 'id'>): Promise<Map<string, Row>> {
  return new Map((await rows(TableNames.APP_LEDGER_ACCOUNT, 'vch_id = ?', [header.id])).map((r) => [String(r.id), r]));
}
