// Account vouchers against the real SQL service, saved as the forms save
// them, on a fixed clock: numbering, the writer's checks, amounts on both
// postings, edits, a refused posting, and the lists by period.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TableNames } from '../db';
import { AccountGroupIds } from '../db/lists';
import { freshCompany, sql } from '../testing/companyFile';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable, refuseStep, type Step } from '../testing/refusedSteps';
import { voucherType } from './voucherTypes';
import { readAllRows } from '../frame/grid/listWindow';
import { acVoucherSource } from './acVouchers';
import { newAcVoucher, saveAcVoucherEntry, type AcVoucherEntry } from './acVoucherSave';
import { AcVoucherDefaults, AcVoucherTypeCodes } from './acVoucherTypes';
import { AcVoucherMessages, AcVoucherWriter } from './acVoucherWriter';
import { NO_LEDGER, type AcVoucherRecord, type LedgerChoice, type LedgerRecord } from './records';
import { addLedger, rowsOf } from './testing/books';

useQuietBridge();
let cash: LedgerRecord;
let rent: LedgerRecord;

const at = (y: number, m: number, d: number, h = 12, min = 0) => new Date(y, m - 1, d, h, min).getTime();

beforeEach(async () => {
  await freshCompany('AV');
  cash = await addLedger('PETTY CASH', AccountGroupIds.CASH_IN_HAND);
  rent = await addLedger('RENT', AccountGroupIds.INDIRECT_EXPENSES);
});
afterEach(() => vi.useRealTimers());

/** A voucher started (as the form starts it) at `entered`, then saved as the form saves it. */
async function enter(code: number, amountText: string, extra: Partial<AcVoucherEntry> & { entered?: number; dated?: number } = {}) {
  const entered = extra.entered ?? at(2025, 6, 10);
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(entered);
  const voucher = newAcVoucher({ ...AcVoucherDefaults }, entered);
  if (extra.dated !== undefined) voucher.long_date = extra.dated;
  const saved = await saveAcVoucherEntry({
    voucher,
    vchType: voucherType(code) ?? null,
    drLedger: rent,
    crLedger: cash,
    amountText,
    isNew: true,
    ...extra,
  });
  vi.useRealTimers();
  return saved;
}

const postingsOf = (voucherId: string) => rowsOf(TableNames.APP_LEDGER_ACCOUNT, 'vch_id = ?', [voucherId]);

async function expectBalancedBooks(): Promise<void> {
  const [sums] = await rowsOf(`(SELECT coalesce(sum(debit), 0) AS dr, coalesce(sum(credit), 0) AS cr FROM ${TableNames.APP_LEDGER_ACCOUNT} WHERE is_active = 'Y')`);
  expect(sums.dr).toBe(sums.cr);
}

describe('numbering', () => {
  it.each([
    ['the first payment of 2025-26', [{ code: 122, entered: at(2025, 6, 10) }], ['2025-26/1']],
    ['payments and receipts apart', [{ code: 122 }, { code: 123 }, { code: 122 }], ['2025-26/1', '2025-26/1', '2025-26/2']],
    ['entered 2 April 2025 but dated 28 March', [{ code: 122, entered: at(2025, 4, 2), dated: at(2025, 3, 28, 0) }], ['2025-26/1']],
    ['31 March 23:59 and 1 April 00:00', [{ code: 122, entered: at(2026, 3, 31, 23, 59) }, { code: 122, entered: at(2026, 4, 1, 0, 0) }], ['2025-26/1', '2026-27/1']],
  ])('%s', async (_case, saves, numbers) => {
    const got: string[] = [];
    for (const save of saves as { code: number; entered?: number; dated?: number }[]) {
      const saved = await enter(save.code, '10', save);
      expect(saved.msg).toEqual({ error: false, text: AcVoucherMessages.SAVED });
      got.push(String(saved.voucher?.vch_no));
    }
    expect(got).toEqual(numbers);
  });

  it('counts a deactivated payment for the next number', async () => {
    const first = await enter(122, '10');
    await sql("UPDATE app_ac_voucher SET is_active = 'N' WHERE id = ?", [first.voucher!.id]);
    expect((await enter(122, '10')).voucher?.vch_no).toBe('2025-26/2');
  });
});

describe('the writer\'s checks', () => {
  const record = (fields: Partial<AcVoucherRecord>): AcVoucherRecord => ({ ...newAcVoucher({ ...AcVoucherDefaults }), vch_group: 18, vch_type: 122, amount: 100, ...fields });

  type Side = 'rent' | 'cash' | 'none';
  const sideLedger = (side: Side): LedgerChoice => (side === 'rent' ? rent : side === 'cash' ? cash : NO_LEDGER);

  it.each<[string, Partial<AcVoucherRecord>, Side, Side, string]>([
    ['no group', { vch_group: 0 }, 'rent', 'cash', AcVoucherMessages.NO_GROUP],
    ['no type', { vch_type: 0 }, 'rent', 'cash', AcVoucherMessages.NO_TYPE],
    ['no Dr ledger', {}, 'none', 'cash', AcVoucherMessages.NO_LEDGER],
    ['no Cr ledger', {}, 'rent', 'none', AcVoucherMessages.NO_LEDGER],
    ['one ledger both sides', {}, 'cash', 'cash', AcVoucherMessages.SAME_LEDGERS],
  ])('%s', async (_case, fields, drSide, crSide, message) => {
    const [dr, cr] = [sideLedger(drSide), sideLedger(crSide)];
    const writer = new AcVoucherWriter(record(fields)).setLedgers(dr, cr);
    expect(await writer.createVoucher()).toEqual({ error: true, text: message });
    // The form takes group and type from the voucher type, so it can lack the group (no type loaded) but not the type alone.
    if (fields.vch_type === undefined) {
      const vchType = fields.vch_group === 0 ? null : voucherType(122)!;
      const form = await saveAcVoucherEntry({ voucher: record(fields), vchType, drLedger: dr, crLedger: cr, amountText: '5', isNew: true });
      expect(form).toEqual({ msg: { error: true, text: message }, voucher: null });
    }
    expect(await rowsOf(TableNames.APP_AC_VOUCHER)).toEqual([]);
    expect(await rowsOf(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
  });

  it('inserts with the caller\'s number where saveVoucher finds no row', async () => {
    const writer = new AcVoucherWriter(record({ sl_no: 7, vch_no: '2025-26/7' })).setLedgers(rent, cash);
    expect(await writer.saveVoucher()).toEqual({ error: false, text: AcVoucherMessages.UPDATED });
    expect(await rowsOf(TableNames.APP_AC_VOUCHER)).toEqual([expect.objectContaining({ sl_no: 7, vch_no: '2025-26/7', dr_ledger_id: rent.id })]);
  });
});

describe('amounts and postings', () => {
  it('stores 1250.5 as 125050 on the voucher and both postings; an edit rewrites the same two rows', async () => {
    const saved = await enter(122, '1250.5');
    const voucher = saved.voucher!;
    expect((await rowsOf(TableNames.APP_AC_VOUCHER))[0]).toMatchObject({ amount: 125050, vch_group: 18, vch_type: 122, vch_type_name: 'PAYMENT' });
    const rows = await postingsOf(voucher.id);
    expect(rows.map((r) => [r.id, r.ledger_id, r.debit, r.credit, r.particulars])).toEqual([
      [voucher.acid_dr, rent.id, 125050, 0, 'PETTY CASH'],
      [voucher.acid_cr, cash.id, 0, 125050, 'RENT'],
    ]);

    const edited = await saveAcVoucherEntry({ voucher, vchType: voucherType(122)!, drLedger: rent, crLedger: cash, amountText: '99', isNew: false });
    expect(edited.msg).toEqual({ error: false, text: AcVoucherMessages.UPDATED });
    expect((await postingsOf(voucher.id)).map((r) => [r.id, r.debit, r.credit])).toEqual([
      [voucher.acid_dr, 9900, 0],
      [voucher.acid_cr, 0, 9900],
    ]);
    expect(await rowsOf(TableNames.APP_AC_VOUCHER)).toEqual([expect.objectContaining({ amount: 9900, vch_no: '2025-26/1' })]);
    await expectBalancedBooks();
  });

  it('stores nothing, uses no number, when the credit posting is refused', async () => {
    await sql("CREATE TRIGGER refuse_credit BEFORE INSERT ON app_ledger_account WHEN NEW.credit > 0 BEGIN SELECT RAISE(ABORT, 'credit refused'); END");
    const saved = await enter(122, '10');
    expect(saved).toEqual({ msg: { error: true, text: AcVoucherMessages.NOT_SAVED }, voucher: null });
    expect(await rowsOf(TableNames.APP_AC_VOUCHER)).toEqual([]);
    expect(await rowsOf(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
    await sql('DROP TRIGGER refuse_credit');
    expect((await enter(122, '10')).voucher?.vch_no).toBe('2025-26/1');
    await expectBalancedBooks();
  });

  it.each<[string, Step]>([
    ['a new voucher', ['app_ac_voucher', 'INSERT']],
    ['a new voucher', ['app_ledger_account', 'INSERT', 'NEW.debit > 0']],
    ['a new voucher', ['app_ledger_account', 'INSERT', 'NEW.credit > 0']],
    ['an edit', ['app_ac_voucher', 'UPDATE']],
    ['an edit', ['app_ledger_account', 'UPDATE', 'NEW.debit > 0']],
    ['an edit', ['app_ledger_account', 'UPDATE', 'NEW.credit > 0']],
  ])('saving %s with its step %j refused leaves every table as it was', async (which, step) => {
    const stored = which === 'an edit' ? (await enter(122, '10')).voucher! : null;
    const before = await everyTable();
    const allow = await refuseStep(step);
    const saved = stored ? await saveAcVoucherEntry({ voucher: stored, vchType: voucherType(122)!, drLedger: rent, crLedger: cash, amountText: '99', isNew: false }) : await enter(122, '10');
    expect(saved.voucher).toBeNull();
    expect(await everyTable()).toEqual(before);
    await allow();
  });

  it('does not update a voucher that is no longer there', async () => {
    const voucher = newAcVoucher({ ...AcVoucherDefaults });
    const saved = await saveAcVoucherEntry({ voucher, vchType: voucherType(122)!, drLedger: rent, crLedger: cash, amountText: '5', isNew: false });
    expect(saved).toEqual({ msg: { error: true, text: AcVoucherMessages.NOT_UPDATED }, voucher: null });
    expect(await rowsOf(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
  });
});

describe('lists', () => {
  it('holds a month\'s payments only, by serial, active or not', async () => {
    await enter(AcVoucherTypeCodes.PAYMENT, '1', { dated: at(2025, 5, 31, 23, 59) });
    const june = [await enter(AcVoucherTypeCodes.PAYMENT, '2', { dated: at(2025, 6, 1, 0) }), await enter(AcVoucherTypeCodes.PAYMENT, '3', { dated: at(2025, 6, 30, 23, 59) })];
    await enter(AcVoucherTypeCodes.PAYMENT, '4', { dated: at(2025, 7, 1, 0) });
    await enter(AcVoucherTypeCodes.RECEIPT, '5', { dated: at(2025, 6, 15) });
    const period: [number, number] = [at(2025, 6, 1, 0), new Date(2025, 6, 1).getTime() - 1];
    const rows = (await readAllRows(acVoucherSource(18, period)))!;
    expect(rows.map((r) => r.id)).toEqual(june.map((s) => s.voucher!.id));
    expect(await acVoucherSource(18, period).totals()).toEqual({ count: 2, totals: { entries: 2, amount: 500 } });
  });
});
