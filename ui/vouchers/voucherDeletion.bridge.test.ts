// Deleting a voucher against the real SQL service: a settled invoice of two
// tickets leaves books, stock, tickets and table as before it was made, a
// deleted purchase takes its stock back, and a refusal at any step of the
// deletion leaves every row as it was.
import { beforeEach, describe, expect, it } from 'vitest';
import { TableNames, insertRow } from '../db';
import { financialYearOf } from '../db/formats';
import { invoiceTable } from './tableInvoice/invoiceTable';
import { insertKot } from '../kot/kotWriters';
import { blankKot, blankTable, type KotLine, type TableRecord } from '../kot/records';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable } from '../testing/refusedSteps';
import { blankVoucherLine, blankVoucherMaster, type VoucherMaster } from './records';
import { changeBank, changeCash, openSettlement, settledHeader } from './settlement';
import { settleBill } from './settleBill';
import { expectBalancedBooks, freshCompany, priceRow, snapshot, sql, type Row } from './testing/books';
import { expectRegistersOfLines } from './testing/voucherFixture';
import { createVoucherContext } from './voucherContext';
import { VoucherLine } from './voucherLine';
import { DeleteVoucherTexts, deleteVoucher } from './voucherDeletion';
import { kotLine } from '../kot/testing/kotLine';

useQuietBridge();
let company = '';
let hall: TableRecord;
let tea: Row;

beforeEach(async () => {
  company = await freshCompany('VDEL');
  tea = await priceRow({ id: 'P1', item_name: 'TEA', price_incl_tax: 2000 });
  await priceRow({ id: 'P2', item_name: 'COFFEE', price_incl_tax: 3000 });
  hall = { ...blankTable(), id: 'T1', table_name: 'T-1', table_type: 'HALL', cid: company };
  expect(await insertRow(TableNames.RESTRO_TABLES, hall)).toBe(1);
});

async function ticket(lines: KotLine[]): Promise<string> {
  const saved = await insertKot(lines, blankKot(), hall, 105);
  expect(saved).not.toBeNull();
  return saved!.master.id;
}

const stored = async (id: string) => (await sql('SELECT * FROM restro_vch_master WHERE id = ?', [id]))[0] as unknown as VoucherMaster;
const balances = () => sql('SELECT id, balance FROM view_ledger_list ORDER BY id');

/** Two tickets on T1 billed into one invoice of 70.00, settled 30.00 cash and 40.00 bank. */
async function settledInvoice(): Promise<{ voucher: VoucherMaster; kots: string[] }> {
  const kots = [await ticket([kotLine('P1', 2, 2000)]), await ticket([kotLine('P2', 1, 3000)])];
  const invoice = await invoiceTable('T1', 105);
  expect(invoice).not.toBeNull();
  const context = createVoucherContext(invoice!.id);
  await context.loadData();
  const checked = settledHeader(changeBank(changeCash(openSettlement(context.getState().master), '30'), '40'));
  if ('error' in checked) throw new Error(checked.error);
  expect(await settleBill(context, checked.header, null)).toBe('');
  const voucher = await stored(invoice!.id);
  expect(voucher).toMatchObject({ grand_total: 7000, rcpt_cash: 3000, rcpt_bank: 4000, rcpt_total: 7000 });
  return { voucher, kots };
}

describe('deleting a settled invoice', () => {
  it('leaves books, stock, tickets and table as if it had never been made, and frees its number', async () => {
    const before = await balances();
    const { voucher, kots } = await settledInvoice();
    expect(await balances()).not.toEqual(before);

    expect(await deleteVoucher(voucher)).toBe(1);

    await expectBalancedBooks();
    expect(await balances()).toEqual(before);
    await expectRegistersOfLines();
    expect(await sql('SELECT outward_stock, closing_stock FROM restro_inventory_price_n_stk ORDER BY id')).toEqual([
      { outward_stock: 0, closing_stock: 0 },
      { outward_stock: 0, closing_stock: 0 },
    ]);
    const mine = await sql('SELECT debit, credit, balance, is_active FROM app_ledger_account');
    expect(mine.length).toBe(12);
    expect(new Set(mine.map((r) => JSON.stringify(r)))).toEqual(new Set([JSON.stringify({ debit: 0, credit: 0, balance: 0, is_active: 'N' })]));
    expect(await sql('SELECT is_active FROM app_ac_voucher WHERE id IN (?, ?)', [voucher.rcpt_cash_vch_id, voucher.rcpt_bank_vch_id])).toEqual([{ is_active: 'N' }, { is_active: 'N' }]);
    expect((await stored(voucher.id)).is_active).toBe('N');
    expect(await sql('SELECT DISTINCT is_active FROM restro_vch_items WHERE master_id = ?', [voucher.id])).toEqual([{ is_active: 'N' }]);

    const tickets = await sql('SELECT id, kot_status, invoice_id, invoice_no FROM restro_kot_master ORDER BY rowid');
    expect(tickets).toEqual(kots.map((id) => ({ id, kot_status: 0, invoice_id: '', invoice_no: '' })));
    expect(await sql('SELECT DISTINCT is_billed FROM restro_kot_items')).toEqual([{ is_billed: '' }]);
    expect(await sql('SELECT status, curr_value, invoice_id FROM restro_tables WHERE id = ?', ['T1'])).toEqual([{ status: 1, curr_value: 7000, invoice_id: '' }]);

    const next = await invoiceTable('T1', 105);
    expect(next!.vch_no).toBe(voucher.vch_no);
    expect(voucher.vch_no).toBe(`${financialYearOf(Date.now())}/1`);
  });

  it('refuses a missing or already deleted voucher, writing nothing', async () => {
    const { voucher } = await settledInvoice();
    const all = await snapshot();
    await expect(deleteVoucher({ id: 'NO-SUCH-VOUCHER' })).rejects.toThrow(DeleteVoucherTexts.NOT_FOUND);
    expect(await snapshot()).toEqual(all);
    expect(await deleteVoucher(voucher)).toBe(1);
    const deleted = await snapshot();
    await expect(deleteVoucher(voucher)).rejects.toThrow(DeleteVoucherTexts.DELETED);
    expect(await snapshot()).toEqual(deleted);
  });

  // Each refusal stops the deletion at one of its steps.
  it.each<[string, (v: VoucherMaster, lines: Row[]) => string]>([
    ['a stock reversal', () => 'BEFORE UPDATE ON restro_inventory_price_n_stk'],
    ['the second line', (_v, lines) => `BEFORE UPDATE ON restro_vch_items WHEN OLD.id = '${String(lines[1].id)}'`],
    ['a posting', (v) => `BEFORE UPDATE ON app_ledger_account WHEN OLD.id = '${v.acid_party}'`],
    ['a receipt posting', (v) => `BEFORE UPDATE ON app_ledger_account WHEN OLD.id = '${v.acid_bank_rcpt_cr}'`],
    ['a receipt voucher', () => 'BEFORE UPDATE ON app_ac_voucher'],
    ['the tickets', () => 'BEFORE UPDATE ON restro_kot_master'],
    ['the table', () => 'BEFORE UPDATE ON restro_tables'],
    ['the header', () => 'BEFORE UPDATE ON restro_vch_master'],
  ])('a refusal at %s leaves every row as it was, and a retry deletes', async (_step, on) => {
    const { voucher } = await settledInvoice();
    const lines = await sql('SELECT id FROM restro_vch_items WHERE master_id = ? ORDER BY rowid', [voucher.id]);
    expect(lines.length).toBe(2);
    const all = await everyTable();
    await sql(`CREATE TRIGGER refuse_step ${on(voucher, lines)} BEGIN SELECT RAISE(ABORT, 'refused by the test'); END`);
    await expect(deleteVoucher(voucher)).rejects.toThrow();
    expect(await everyTable()).toEqual(all);
    await sql('DROP TRIGGER refuse_step');
    expect(await deleteVoucher(voucher)).toBe(1);
    await expectBalancedBooks();
  });
});

describe('deleting stock vouchers', () => {
  it('a deleted purchase takes its stock back and voids its postings', async () => {
    const context = createVoucherContext('n');
    await context.init(107);
    const { master } = context.getState();
    const bought = new VoucherLine(blankVoucherLine(), master).setItem(tea).setQuantity(10).setPrice(0, 0, 1500).setDiscount(0, 0).setTaxes(0, 0, 0).calculate().getItem();
    expect(await context.addItem(master, bought)).toBeGreaterThan(0);
    const purchase = context.getState().master;
    expect(await sql("SELECT inward_stock, closing_stock, inward_value FROM restro_inventory_price_n_stk WHERE id = 'P1'")).toEqual([
      { inward_stock: 10, closing_stock: 10, inward_value: 15000 },
    ]);
    const before = await sql("SELECT count(*) AS live FROM app_ledger_account WHERE is_active = 'Y'");
    expect(Number(before[0].live)).toBeGreaterThan(0);

    expect(await deleteVoucher(purchase)).toBe(1);
    expect(await sql("SELECT inward_stock, closing_stock, inward_value, closing_value FROM restro_inventory_price_n_stk WHERE id = 'P1'")).toEqual([
      { inward_stock: 0, closing_stock: 0, inward_value: 0, closing_value: 0 },
    ]);
    await expectRegistersOfLines();
    expect(await sql("SELECT count(*) AS live, coalesce(sum(debit + credit), 0) AS amount FROM app_ledger_account WHERE is_active = 'Y' OR debit != 0 OR credit != 0")).toEqual([{ live: 0, amount: 0 }]);
  });

  it('deleting one voucher of a production pair leaves the other live', async () => {
    const pair = [
      { id: 'PROD-1', vch_group: 11, vch_type: 115, io_type: 'I' },
      { id: 'CONS-1', vch_group: 12, vch_type: 116, io_type: 'O' },
    ];
    for (const v of pair) expect(await insertRow(TableNames.RESTRO_VCH_MASTER, { ...blankVoucherMaster(), ...v, pid: 'PAIR', cid: company, is_active: 'Y' })).toBe(1);
    expect(await deleteVoucher({ id: 'PROD-1' })).toBe(1);
    expect(await sql('SELECT id, is_active FROM restro_vch_master ORDER BY id')).toEqual([
      { id: 'CONS-1', is_active: 'Y' },
      { id: 'PROD-1', is_active: 'N' },
    ]);
  });
});
