// Settling a sale's bill against the real SQL service: what the header, the
// two receipt vouchers and their four postings carry for each way of paying,
// the customer found or made by phone, settling again, and a refusal at each
// step leaving every table as it was. The books balance after each.
import { beforeEach, describe, expect, it } from 'vitest';
import { LEDGER_NOT_FOUND } from '../accounts/ledgerPosting';
import { findLedgerByPhone } from '../accounts/ledgers';
import { TableNames } from '../db';
import { DefaultLedgerIds } from '../db/seeds';
import { useQuietBridge } from '../testing/quietBridge';
import { blankVoucherLine, type VoucherMaster } from './records';
import { settleBill } from './settleBill';
import { changeBank, changeCash, changeName, changePhone, isLookupPhone, newCustomerLedger, openSettlement, settledHeader, takeLookup } from './settlement';
import { expectBalancedBooks, freshCompany, priceRow, refuse, snapshot, sql, type Row } from './testing/books';
import { updateAllItemsIn } from './voucherActions';
import { createVoucherContext, type VoucherContext } from './voucherContext';
import { VoucherLine } from './voucherLine';

useQuietBridge();
let price: Row;

beforeEach(async () => {
  await freshCompany('SETL');
  price = await priceRow({ id: 'P1', item_name: 'THALI', price_incl_tax: 45000 });
});

/** A stored dine-in invoice of one line of 450.00. */
async function invoice(): Promise<VoucherContext> {
  const context = createVoucherContext('n');
  await context.init(105);
  const { master } = context.getState();
  const line = new VoucherLine(blankVoucherLine(), master).setItem(price).setQuantity(1).setPriceIncl(45000).calculate().getItem();
  expect(await context.addItem(master, line)).toBeGreaterThan(0);
  return context;
}

type Step = ['cash' | 'bank', string];

/** What the dialog does: the typed amounts, the phone left (looked up when 10 long), the name, SAVE. */
async function settle(context: VoucherContext, steps: Step[], phone?: string, name?: string): Promise<string> {
  let s = openSettlement(context.getState().master);
  for (const [field, typed] of steps) s = field === 'cash' ? changeCash(s, typed) : changeBank(s, typed);
  if (phone !== undefined) {
    s = changePhone(s, phone);
    if (isLookupPhone(phone)) s = takeLookup(s, phone, await findLedgerByPhone(phone));
  }
  if (name !== undefined) s = changeName(s, name);
  const checked = settledHeader(s);
  if ('error' in checked) return checked.error;
  return settleBill(context, checked.header, newCustomerLedger(s));
}

const stored = async (id: string) => (await sql('SELECT * FROM restro_vch_master WHERE id = ?', [id]))[0] as unknown as VoucherMaster;
const receipts = (m: VoucherMaster) =>
  sql('SELECT id, vch_type, vch_group, vch_no, amount, dr_ledger_id, cr_ledger_id FROM app_ac_voucher WHERE id IN (?, ?) ORDER BY id = ? DESC', [
    m.rcpt_cash_vch_id,
    m.rcpt_bank_vch_id,
    m.rcpt_cash_vch_id,
  ]);
const receiptRows = (m: VoucherMaster) =>
  sql('SELECT id, ledger_id, debit, credit, is_active, vch_id, vch_type_id FROM app_ledger_account WHERE id IN (?, ?, ?, ?)', [
    m.acid_cash_rcpt,
    m.acid_cash_rcpt_cr,
    m.acid_bank_rcpt,
    m.acid_bank_rcpt_cr,
  ]);
const customers = () => sql("SELECT id, ledger_name, ledger_phone_no, group_id FROM app_ledger_master WHERE group_id = 26 AND id != ?", [DefaultLedgerIds.CUSTOMER]);

describe('settling a bill of 450.00', () => {
  it.each([
    { name: '500.00 cash: 50.00 back, 450.00 received in cash', steps: [['cash', '500.00']] as Step[], cash: 45000, bank: 0, handed: 50000, change: 5000 },
    { name: 'bank 400.00 then cash 200.00: the bank cut to what the cash leaves', steps: [['bank', '400'], ['cash', '200']] as Step[], cash: 20000, bank: 25000, handed: 20000, change: 0 },
    { name: 'bank 100.00 then cash 600.00: 150.00 back out of the cash', steps: [['bank', '100'], ['cash', '600']] as Step[], cash: 45000, bank: 0, handed: 60000, change: 15000 },
    { name: 'cash 100.00: 350.00 due', steps: [['cash', '100']] as Step[], cash: 10000, bank: 0, handed: 10000, change: -35000 },
  ])('$name', async ({ steps, cash, bank, handed, change }) => {
    const context = await invoice();
    expect(await settle(context, steps)).toBe('');
    const m = await stored(context.getState().master.id);
    expect(m).toMatchObject({ receivable: 45000, rcpt_cash: cash, rcpt_bank: bank, cash_from_customer: handed, rcpt_total: handed + bank, cash_to_customer: change });
    expect(context.getState().master).toMatchObject({ rcpt_cash: cash, rcpt_bank: bank });
    expect(await receipts(m)).toEqual([
      { id: m.rcpt_cash_vch_id, vch_type: 131, vch_group: 27, vch_no: m.vch_no, amount: cash, dr_ledger_id: DefaultLedgerIds.CASH, cr_ledger_id: m.ledger_id },
      { id: m.rcpt_bank_vch_id, vch_type: 131, vch_group: 27, vch_no: m.vch_no, amount: bank, dr_ledger_id: DefaultLedgerIds.BANK, cr_ledger_id: m.ledger_id },
    ]);
    const rows = await receiptRows(m);
    expect(rows).toHaveLength(4);
    const live = (id: string) => rows.find((r) => r.id === id)!.is_active;
    expect([live(m.acid_cash_rcpt), live(m.acid_bank_rcpt)]).toEqual([cash > 0 ? 'Y' : 'N', bank > 0 ? 'Y' : 'N']);
    await expectBalancedBooks();
  });

  it('settled, discounted and settled again: the same two vouchers and four rows, the bank cut to the new total', async () => {
    const context = await invoice();
    expect(await settle(context, [['bank', '450']])).toBe('');
    const { master, items } = context.getState();
    const { item_list, vch_master } = context.applyDisc(10, items.map((l) => ({ ...l })), { ...master });
    expect(await context.runAction('saving the discount', (tx) => updateAllItemsIn(tx, vch_master, item_list))).toBeGreaterThan(0);
    expect(context.getState().master.grand_total).toBe(40500);

    expect(await settle(context, [])).toBe('');
    const m = await stored(master.id);
    expect(m).toMatchObject({ grand_total: 40500, rcpt_bank: 40500, rcpt_cash: 0, cash_to_customer: 0 });
    expect((await receipts(m)).map((r) => r.amount)).toEqual([0, 40500]);
    expect(await receiptRows(m)).toHaveLength(4);
    expect(await sql('SELECT count(*) AS n FROM app_ac_voucher')).toEqual([{ n: 2 }]);
    await expectBalancedBooks();
  });

  it('makes a customer for a new 10-digit phone, and finds it on the next invoice', async () => {
    const first = await invoice();
    expect(await settle(first, [['cash', '450']], '9876500001', 'asha rao')).toBe('');
    const made = await customers();
    expect(made).toMatchObject([{ ledger_name: 'ASHA RAO', ledger_phone_no: '9876500001', group_id: 26 }]);
    expect(await stored(first.getState().master.id)).toMatchObject({ ledger_id: made[0].id, ledger_name: 'asha rao', ledger_phone: '9876500001' });

    const second = await invoice();
    expect(await settle(second, [['cash', '450']], '9876500001')).toBe('');
    expect(await stored(second.getState().master.id)).toMatchObject({ ledger_id: made[0].id, ledger_name: 'ASHA RAO' });
    expect(await customers()).toHaveLength(1);
    await expectBalancedBooks();
  });

  it('keeps a 9-digit phone and its name on the invoice only', async () => {
    const context = await invoice();
    expect(await settle(context, [['cash', '450']], '987650000', 'ravi')).toBe('');
    expect(await customers()).toEqual([]);
    expect(await stored(context.getState().master.id)).toMatchObject({ ledger_id: DefaultLedgerIds.CUSTOMER, ledger_phone: '987650000', ledger_name: 'ravi' });
  });

  it('never takes a supplier or a deactivated customer holding the phone as the buyer', async () => {
    await sql("INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, ledger_phone_no, is_active) VALUES ('SUP', 'X', 'VEG SUPPLIER', 25, '9876500002', 'Y')");
    await sql("INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, ledger_phone_no, is_active) VALUES ('OLD', 'X', 'OLD CUSTOMER', 26, '9876500002', 'N')");
    const context = await invoice();
    expect(await settle(context, [['cash', '450']], '9876500002', 'meena')).toBe('');
    const made = (await customers()).filter((c) => c.id !== 'OLD');
    expect(made).toMatchObject([{ ledger_name: 'MEENA', ledger_phone_no: '9876500002' }]);
    expect((await stored(context.getState().master.id)).ledger_id).toBe(made[0].id);
  });

  it('refuses a negative amount and a party that is the cash ledger, writing nothing', async () => {
    const context = await invoice();
    const before = await snapshot();
    expect(await settle(context, [['cash', '-1']])).toBe('Cash Amount cannot be negative');
    context.setMaster({ ...context.getState().master, ledger_id: DefaultLedgerIds.CASH });
    expect(await settle(context, [['cash', '450']])).toBe('Identical ledgers');
    expect(await snapshot()).toEqual(before);
  });

  it.each(['ledger_id', 'cash_ledger_id', 'bank_ledger_id'] as const)('a %s naming no ledger fails the settlement, writing nothing', async (field) => {
    const context = await invoice();
    const before = await snapshot();
    context.setMaster({ ...context.getState().master, [field]: 'NO-LEDGER' });
    expect(await settle(context, [['cash', '450']])).toBe(LEDGER_NOT_FOUND);
    expect(await snapshot()).toEqual(before);
  });

  it.each([
    ['the new customer', TableNames.APP_LEDGER_MASTER, 'INSERT'],
    ['the header', TableNames.RESTRO_VCH_MASTER, 'UPDATE'],
    ['the invoice postings', TableNames.APP_LEDGER_ACCOUNT, 'UPDATE'],
    ['a receipt voucher', TableNames.APP_AC_VOUCHER, 'INSERT'],
    ['a receipt posting', TableNames.APP_LEDGER_ACCOUNT, 'INSERT'],
  ] as const)('a refused write to %s leaves every table as it was; a retry makes one customer', async (_step, table, event) => {
    const context = await invoice();
    const before = await snapshot();
    const shown = context.getState().master;
    const allow = await refuse(table, event);
    expect(await settle(context, [['cash', '200'], ['bank', '250']], '9876500003', 'kiran')).not.toBe('');
    expect(await snapshot()).toEqual(before);
    expect(context.getState().master).toEqual(shown);
    await allow();
    expect(await settle(context, [['cash', '200'], ['bank', '250']], '9876500003', 'kiran')).toBe('');
    expect(await customers()).toHaveLength(1);
    expect(await stored(shown.id)).toMatchObject({ rcpt_cash: 20000, rcpt_bank: 25000 });
    await expectBalancedBooks();
  });

  it('settling again, a refused rewrite of a receipt voucher leaves every table as it was', async () => {
    const context = await invoice();
    expect(await settle(context, [['cash', '450']])).toBe('');
    const before = await snapshot();
    const allow = await refuse(TableNames.APP_AC_VOUCHER, 'UPDATE');
    expect(await settle(context, [['cash', '100'], ['bank', '350']])).not.toBe('');
    expect(await snapshot()).toEqual(before);
    await allow();
    expect(await settle(context, [['cash', '100'], ['bank', '350']])).toBe('');
    expect(await stored(context.getState().master.id)).toMatchObject({ rcpt_cash: 10000, rcpt_bank: 35000 });
    await expectBalancedBooks();
  });
});
