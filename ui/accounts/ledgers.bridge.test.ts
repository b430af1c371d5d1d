// Ledgers, the ledger form's saves and the ledger statement against the real
// SQL service, on freshly upgraded company files.
import { beforeEach, describe, expect, it } from 'vitest';
import { TableNames, unitOfWork } from '../db';
import { AccountGroupIds, INDIAN_STATES } from '../db/lists';
import { readAllRows } from '../frame/grid/listWindow';
import { searchRows } from '../frame/grid/rowSearch';
import { freshCompany, sql } from '../testing/companyFile';
import { useQuietBridge } from '../testing/quietBridge';
import { ledgerBalanceText } from './balance';
import { blankLedger, groupOf, LedgerFormMessages, readLedgerForm, saveLedgerForm, DEFAULT_STATE } from './ledgerForm';
import {
  createLedger,
  createLedgerIn,
  findLedgerByPhone,
  findLedgerByPhoneIn,
  getLedger,
  insertLedger,
  listCashBankLedgers,
  listLedgerBalances,
  listLedgerBalancesByGroup,
  listLedgers,
  listLedgersByGroup,
  updateLedger,
} from './ledgers';
import type { LedgerRecord } from './records';
import { statementSource, statementTotals } from './statement';
import { addLedger, addPosting, rowsOf } from './testing/books';

useQuietBridge();
let company = '';

beforeEach(async () => {
  company = await freshCompany('AC');
});

const names = (rows: { ledger_name: string }[]) => rows.map((r) => r.ledger_name).sort();

describe('ledger lists', () => {
  it('lists active ledgers by group with their balances; a deactivated ledger only by id', async () => {
    const petty = await addLedger('PETTY CASH', AccountGroupIds.CASH_IN_HAND);
    const old = await addLedger('OLD BANK', AccountGroupIds.BANK_AC, { is_active: 'N' });
    const rent = await addLedger('RENT', AccountGroupIds.INDIRECT_EXPENSES);
    const day = new Date(2025, 5, 1).getTime();
    await addPosting(rent.id, day, 500000, 0);
    await addPosting(rent.id, day, 0, 125050);
    await addPosting(petty.id, day, 100, 0);
    await addPosting(petty.id, day, 0, 250);

    const banks = await listLedgerBalancesByGroup(AccountGroupIds.BANK_AC);
    expect(banks.length).toBeGreaterThan(0);
    expect(banks.every((r) => Number(r.group_id) === AccountGroupIds.BANK_AC)).toBe(true);
    const all = await listLedgerBalances();
    const active = await rowsOf(TableNames.APP_LEDGER_MASTER, "is_active = 'Y'");
    expect(all).toHaveLength(active.length);
    expect(names(all)).not.toContain('OLD BANK');
    for (const list of [await listLedgers(), await listCashBankLedgers(), await listLedgersByGroup(AccountGroupIds.BANK_AC)]) {
      expect(names(list)).not.toContain('OLD BANK');
    }
    expect((await getLedger(old.id))?.ledger_name).toBe('OLD BANK');

    const balance = (id: string) => ledgerBalanceText(all.find((r) => r.id === id)?.balance);
    const unposted = all.find((r) => r.ledger_name === 'EXPENSE')!;
    expect([balance(rent.id), balance(petty.id), balance(unposted.id)]).toEqual(['3749.50 Dr', '1.50 CR', '0.00 Dr']);

    // The search matches the name only, never the group or the balance.
    expect(names(searchRows(all, ['ledger_name'], 'cash'))).toEqual(['CASH', 'PETTY CASH']);
    expect(searchRows(all, ['ledger_name'], 'bank a/c')).toEqual([]);
  });

  it('offers at most 300 cash and bank ledgers', async () => {
    await sql(
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 350)
       INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, is_active) SELECT 'CB' || i, ?, 'CB ' || i, 13 + 3 * (i % 2), 'Y' FROM n`,
      [company],
    );
    expect(await listCashBankLedgers()).toHaveLength(300);
    expect((await listLedgersByGroup(AccountGroupIds.BANK_AC)).length).toBeGreaterThan(175);
  });

  it('finds a sale party by phone among live customers only', async () => {
    await addLedger('A SUPPLIER', AccountGroupIds.SUNDRY_CREDITOR, { ledger_phone_no: '9000000001' });
    await addLedger('GONE CUSTOMER', AccountGroupIds.SUNDRY_DEBTOR, { ledger_phone_no: '9000000002', is_active: 'N' });
    const live = await addLedger('RAVI', AccountGroupIds.SUNDRY_DEBTOR, { ledger_phone_no: '9000000003' });
    expect(await findLedgerByPhone('9000000001')).toBeNull();
    expect(await findLedgerByPhone('9000000002')).toBeNull();
    expect((await findLedgerByPhone('9000000003'))?.id).toBe(live.id);
  });

  it('makes a customer inside a unit of work at most once for a phone', async () => {
    const settle = () =>
      unitOfWork(async (tx) => {
        if (await findLedgerByPhoneIn(tx, '9000000004')) return 'found';
        createLedgerIn(tx, { ...blankLedger(), ledger_name: 'NEW GUEST', ledger_phone_no: '9000000004', group_id: 26 });
        return 'made';
      });
    expect(await Promise.all([settle(), settle()])).toEqual(['made', 'found']);
    expect(await rowsOf(TableNames.APP_LEDGER_MASTER, 'ledger_phone_no = ?', ['9000000004'])).toEqual([expect.objectContaining({ cid: company, ledger_name: 'NEW GUEST' })]);
  });

  it('completes new ledgers and updates every given column but the id', async () => {
    const record: Partial<LedgerRecord> = { ...blankLedger(), ledger_name: 'TEA SUPPLIES', group_id: 5 };
    expect(await insertLedger(record)).toBe(1);
    expect(record).toMatchObject({ cid: company, create_by: 'U1', update_on: 0 });
    expect(record.id).toMatch(/^[A-Za-z0-9]{20}$/);
    const made = await createLedger({ ...blankLedger(), ledger_name: 'MILK' });
    expect(made.success).toBe(true);
    expect((await getLedger(String(made.data.id)))?.ledger_name).toBe('MILK');

    expect(await updateLedger(String(record.id), { ...record, id: 'ELSEWHERE', ledger_city: 'GUWAHATI' })).toBe(1);
    expect(await getLedger('ELSEWHERE')).toBeNull();
    expect((await getLedger(String(record.id)))?.ledger_city).toBe('GUWAHATI');
    expect(await updateLedger('NO SUCH LEDGER', { ledger_city: 'X' })).toBe(0);
  });
});

describe('ledger form saves', () => {
  const state = (name: string) => INDIAN_STATES.find((s) => s.stateName === name)!;
  const typed = (fields: Partial<LedgerRecord>): LedgerRecord => ({ ...blankLedger(), ...fields });
  const count = async () => (await rowsOf(TableNames.APP_LEDGER_MASTER)).length;

  it.each([
    ['a customer without phone', 26, { ledger_name: 'RAVI' }, LedgerFormMessages.NO_PHONE],
    ['no group', 0, { ledger_name: 'RAVI' }, LedgerFormMessages.NO_GROUP],
    ['group PRIMARY', 1, { ledger_name: 'RAVI' }, LedgerFormMessages.NO_GROUP],
    ['a blank name', 5, { ledger_name: '   ' }, LedgerFormMessages.NO_NAME],
  ])('refuses %s and writes nothing', async (_case, groupId, fields, message) => {
    const before = await count();
    expect(await saveLedgerForm('n', typed(fields), groupOf(groupId), DEFAULT_STATE)).toEqual({ error: true, text: message });
    expect(await count()).toBe(before);
  });

  it('stores a group-5 ledger without phone, in capitals with its trailing blank', async () => {
    expect(await saveLedgerForm('n', typed({ ledger_name: 'staff tea ' }), groupOf(5), DEFAULT_STATE)).toEqual({ error: false, text: LedgerFormMessages.SAVED });
    const [stored] = await rowsOf(TableNames.APP_LEDGER_MASTER, 'ledger_name = ?', ['STAFF TEA ']);
    expect(stored).toMatchObject({ group_id: 5, group_name: 'INDIRECT EXPENSES', parent_id: 1, parent_group_name: '', ledger_phone_no: '', ledger_state: '' });
  });

  it('finds a customer\'s state again and stores a newly chosen one with its code', async () => {
    const kerala = await addLedger('ANU', 26, { ledger_phone_no: '9000000009', ledger_state: 'KERALA', ledger_state_code: '32' });
    const loaded = (await readLedgerForm(kerala.id))!;
    expect([loaded.group?.id, loaded.state.stateName]).toEqual([26, 'KERALA']);
    expect(await saveLedgerForm(kerala.id, loaded.record, loaded.group, state('GOA'))).toMatchObject({ error: false });
    expect(await getLedger(kerala.id)).toMatchObject({ ledger_state: 'GOA', ledger_state_code: '30' });
  });

  it('keeps a supplier\'s contact details when it moves to group 5', async () => {
    const supplier = await addLedger('VEG MART', 25, { ledger_phone_no: '9000000010', ledger_city: 'TEZPUR', ledger_state: 'GOA', ledger_state_code: '30', ledger_gstin: '30ABCDE1234F1Z5' });
    const loaded = (await readLedgerForm(supplier.id))!;
    expect(await saveLedgerForm(supplier.id, loaded.record, groupOf(5), state('KERALA'))).toMatchObject({ error: false });
    expect(await getLedger(supplier.id)).toMatchObject({
      group_id: 5,
      ledger_phone_no: '9000000010',
      ledger_city: 'TEZPUR',
      ledger_state: 'GOA',
      ledger_state_code: '30',
      ledger_gstin: '30ABCDE1234F1Z5',
    });
  });

  it('reads nothing for an unknown id, and a save over it fails', async () => {
    expect(await readLedgerForm('NO SUCH LEDGER')).toBeNull();
    expect(await saveLedgerForm('NO SUCH LEDGER', typed({ ledger_name: 'X' }), groupOf(5), DEFAULT_STATE)).toEqual({ error: true, text: LedgerFormMessages.FAILED });
  });
});

/** Every row of the statement, and the footer's totals, which must be those of the rows read. */
async function buildLedgerStatement(id: string, period: [number, number], search = '') {
  const source = statementSource(id, period, search);
  const { count, totals } = await source.totals();
  const rows = (await readAllRows(source, undefined, undefined, 2))!;
  expect(rows).toHaveLength(count);
  expect(totals).toEqual(statementTotals(rows));
  return rows;
}

describe('ledger statement', () => {
  const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, min, s, ms).getTime();
  const april: [number, number] = [at(2025, 4, 1), at(2025, 4, 30, 23, 59, 59, 999)];

  it('opens with "--" and 0.00 Dr when nothing was posted before', async () => {
    const ledger = await addLedger('RENT', 5);
    const rows = await buildLedgerStatement(ledger.id, april);
    expect(rows).toEqual([
      expect.objectContaining({ id: '', particulars: 'OPENING BALANCE', vch_type: 'OPENING BALANCE', vch_no: '--', long_date: april[0], debit: 0, credit: 0, balance: 0, crdr: 'Dr' }),
    ]);
    expect(statementTotals(rows)).toEqual({ transactions: 0, debit: 0, credit: 0, closing: 0, closingCrDr: 'Dr' });
  });

  it('carries the opening balance through the period, both ends inclusive, deleted postings nowhere', async () => {
    const ledger = await addLedger('RAVI', 26);
    await addPosting(ledger.id, at(2025, 3, 10), 100000, 0);
    await addPosting(ledger.id, at(2025, 3, 31, 23, 59, 59, 999), 0, 150000);
    await addPosting(ledger.id, at(2025, 3, 20), 999900, 0, { is_active: 'N' });
    await addPosting(ledger.id, april[0], 0, 20000, { vch_no: '2025-26/1', particulars: 'CASH' });
    await addPosting(ledger.id, at(2025, 4, 15), 0, 0, { is_active: 'N', debit: 777700 });
    await addPosting(ledger.id, april[1], 50000, 0, { vch_no: '2025-26/2', particulars: 'SALES' });
    await addPosting(ledger.id, at(2025, 5, 1), 30000, 0);

    const rows = await buildLedgerStatement(ledger.id, april);
    expect(rows.map((r) => [r.vch_no, r.debit, r.credit, r.balance, r.crdr])).toEqual([
      ['--', 100000, 150000, -50000, 'Cr'],
      ['2025-26/1', 0, 20000, -70000, 'Cr'],
      ['2025-26/2', 50000, 0, -20000, 'Cr'],
    ]);
    expect(statementTotals(rows)).toEqual({ transactions: 2, debit: 50000, credit: 20000, closing: -20000, closingCrDr: 'Cr' });

    // A search keeps the rows as built: the closing balance is the found row's own.
    const found = await buildLedgerStatement(ledger.id, april, '2025-26/1');
    expect(found.map((r) => r.vch_no)).toEqual(['2025-26/1']);
    expect(statementTotals(found)).toEqual({ transactions: 1, debit: 0, credit: 20000, closing: -70000, closingCrDr: 'Cr' });
  });

  it('fails as a whole when the postings cannot be read', async () => {
    const ledger = await addLedger('RENT', 5);
    await sql('DROP VIEW view_ledger_statement');
    await expect(statementSource(ledger.id, april).totals()).rejects.toThrow();
    await expect(statementSource(ledger.id, april).rows(0, 10)).rejects.toThrow();
  });
});
