// Turning a table's tickets into a sales invoice against the real SQL
// service: merged and re-priced lines, the marking of tickets and table, the
// take-away counter, two conversions at once, and a refusal at each step
// leaving every table as it was.
import { beforeEach, describe, expect, it } from 'vitest';
import { TableNames, insertRow } from '../../db';
import { financialYearOf } from '../../db/formats';
import { useQuietBridge } from '../../testing/quietBridge';
import { expectBalancedBooks, freshCompany, priceRow, refuse, snapshot, sql } from '../testing/books';
import { listVoucherLines } from '../voucherStore';
import { insertKot } from '../../kot/kotWriters';
import { blankKot, blankTable, type KotLine, type TableRecord } from '../../kot/records';
import { addHiddenTable, getTable } from '../../kot/tables';
import { invoiceTable } from './invoiceTable';
import { kotLine } from '../../kot/testing/kotLine';

useQuietBridge();
let company = '';
let hall: TableRecord;

beforeEach(async () => {
  company = await freshCompany('KINV');
  await priceRow({ id: 'P1', item_name: 'TEA', price_incl_tax: 2000 });
  await priceRow({ id: 'P2', item_name: 'COFFEE', price_incl_tax: 3000 });
  await priceRow({ id: 'P3', item_name: 'PANEER TIKKA', price_incl_tax: 12000, variant_group: 'VG1', variant_name: 'HALF' });
  hall = { ...blankTable(), id: 'T1', table_name: 'T-1', table_type: 'HALL', cid: company };
  expect(await insertRow(TableNames.RESTRO_TABLES, hall)).toBe(1);
});

async function ticket(lines: KotLine[], table: TableRecord = hall, type = 105): Promise<string> {
  const saved = await insertKot(lines, blankKot(), table, type);
  expect(saved).not.toBeNull();
  return saved!.master.id;
}

const headers = () => sql('SELECT id, vch_no, vch_type, vch_type_name, table_id, table_name, grand_total FROM restro_vch_master');

describe('invoicing a table', () => {
  it('bills equal items of several tickets as one line at the current price, and marks tickets and table', async () => {
    const k1 = await ticket([kotLine('P1', 2, 2000)]);
    const k2 = await ticket([kotLine('P1', 3, 2000), kotLine('P2', 1, 3000)]);
    await sql("UPDATE restro_inventory_price_n_stk SET price_incl_tax = 2500, price_excl_tax = 2500, mrp = 2500 WHERE id = 'P1'");
    const progress: number[] = [];

    const voucher = await invoiceTable('T1', 105, (p) => progress.push(p));
    expect(progress).toEqual([30, 60, 80, 100]);
    expect(voucher).toMatchObject({ vch_type: 105, table_id: 'T1', table_name: 'T-1', vch_no: `${financialYearOf(Date.now())}/1`, grand_total: 15500 });
    expect((await listVoucherLines(voucher!.id)).map((l) => [l.pricing_id, l.item_name, l.qnty_billed, l.price_incl, l.item_total_excl])).toEqual([
      ['P1', 'TEA', 5, 2500, 12500],
      ['P2', 'COFFEE', 1, 3000, 3000],
    ]);
    const tickets = await sql('SELECT id, kot_status, invoice_id, invoice_no, total_amount FROM restro_kot_master ORDER BY kot_sl_no');
    expect(tickets).toEqual([
      { id: k1, kot_status: 10, invoice_id: voucher!.id, invoice_no: voucher!.vch_no, total_amount: 4000 },
      { id: k2, kot_status: 10, invoice_id: voucher!.id, invoice_no: voucher!.vch_no, total_amount: 9000 },
    ]);
    expect(await sql("SELECT DISTINCT is_billed FROM restro_kot_items")).toEqual([{ is_billed: 'Y' }]);
    expect(await getTable('T1')).toMatchObject({ status: 2, invoice_id: voucher!.id, curr_value: 13000 });
    expect(await sql("SELECT outward_stock, closing_stock FROM restro_inventory_price_n_stk WHERE id = 'P1'")).toEqual([{ outward_stock: 5, closing_stock: -5 }]);
    await expectBalancedBooks();

    // Nothing is pending any more.
    expect(await invoiceTable('T1', 105)).toBeNull();
    expect(await headers()).toHaveLength(1);
  });

  it("bills a variant with the price row's item name and its variant", async () => {
    await ticket([kotLine('P3', 1, 12000, 'PANEER TIKKA HALF')]);
    const voucher = await invoiceTable('T1', 105);
    expect(await listVoucherLines(voucher!.id)).toMatchObject([{ item_name: 'PANEER TIKKA', item_variant: 'HALF', pricing_id: 'P3' }]);
  });

  it('bills the take-away counter as a TAKE-AWAY sale of type 102', async () => {
    const counterId = `102${company}`;
    expect(await addHiddenTable(counterId, 'TAKE-AWAY')).toBe(1);
    const counter = (await getTable(counterId))!;
    await ticket([kotLine('P2', 2, 3000)], counter, 102);
    const voucher = await invoiceTable(counterId, 102);
    expect(voucher).toMatchObject({ vch_type: 102, vch_type_name: 'TAKE-AWAY', table_name: 'TAKE-AWAY', grand_total: 6000 });
  });

  it('leaves out lines whose price row is gone, and goes back when none is left', async () => {
    await ticket([kotLine('GONE', 1, 500)]);
    expect(await invoiceTable('T1', 105)).toBeNull();
    expect(await headers()).toEqual([]);
    await ticket([kotLine('P1', 1, 2000)]);
    const voucher = await invoiceTable('T1', 105);
    expect((await listVoucherLines(voucher!.id)).map((l) => l.pricing_id)).toEqual(['P1']);
  });

  it('makes one voucher of two conversions of one table started together', async () => {
    await ticket([kotLine('P1', 1, 2000)]);
    const [a, b] = await Promise.all([invoiceTable('T1', 105), invoiceTable('T1', 105)]);
    expect(a!.id).toBe(b!.id);
    expect(await headers()).toHaveLength(1);
  });

  it.each([
    ['the header', TableNames.RESTRO_VCH_MASTER, 'INSERT'],
    ['a line', TableNames.RESTRO_VCH_ITEMS, 'INSERT'],
    ['a stock move', TableNames.RESTRO_INVENTORY_PRICE_N_STK, 'UPDATE'],
    ['a posting', TableNames.APP_LEDGER_ACCOUNT, 'INSERT'],
    ['a ticket', TableNames.RESTRO_KOT_MASTER, 'UPDATE'],
    ['a ticket line', TableNames.RESTRO_KOT_ITEMS, 'UPDATE'],
    ['the table', TableNames.RESTRO_TABLES, 'UPDATE'],
  ] as const)('a refused write to %s leaves every table as it was, and a retry invoices once', async (_step, table, event) => {
    await ticket([kotLine('P1', 2, 2000)]);
    await ticket([kotLine('P2', 1, 3000)]);
    const before = await snapshot();
    const allow = await refuse(table, event);
    await expect(invoiceTable('T1', 105)).rejects.toThrow();
    expect(await snapshot()).toEqual(before);
    await allow();
    const voucher = await invoiceTable('T1', 105);
    expect(voucher?.grand_total).toBe(7000);
    expect(await headers()).toHaveLength(1);
    await expectBalancedBooks();
  });
});
