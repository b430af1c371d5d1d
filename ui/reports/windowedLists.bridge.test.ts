// The long lists read a window at a time give the same rows, in the same
// order, and the same footer as the whole-list reads they replaced: each
// reference below is the earlier statement (every column, every row of the
// period) with the search and totals done over the rows in hand. A small
// seeded company with ties in time, deleted rows, empty and mixed-case names;
// windows of 3 rows so that many window edges fall inside the list.
import { beforeAll, describe, expect, it } from 'vitest';
import { acVoucherSource } from '../accounts/acVouchers';
import { crdrOf } from '../accounts/balance';
import { num, text, type StatementRow } from '../accounts/records';
import { statementSource, statementTotals } from '../accounts/statement';
import { addLedger, addPosting } from '../accounts/testing/books';
import { TableNames, unitOfWork } from '../db';
import { readAllRows, type ListWindowSource } from '../frame/grid/listWindow';
import type { Period } from '../frame/period';
import { searchRows } from '../frame/grid/rowSearch';
import { freshCompany, sql, type Row } from '../testing/companyFile';
import { useQuietBridge } from '../testing/quietBridge';
import { blankVoucherMaster } from '../vouchers/records';
import { HISTORY_SEARCH, RECEIPTS_SEARCH, salesReceiptSource, TABLE_SALES_SEARCH, tableVoucherSource, voucherListSource } from './voucherReports';

useQuietBridge();

const DAY = 86_400_000;
const F = new Date(2025, 5, 10).getTime();
const PERIOD: Period = [F, F + 3 * DAY - 1];
const SEARCHES = ['', 'ravi', 'RaVi', 'hall', '25/1', 'sale', 'opening', '%', 'zzz'];

// A fixed pseudo-random sequence, so a failure repeats.
let seed = 7;
// The high bits: the low bits of this generator repeat within a few steps.
const next = (n: number) => ((seed = (seed * 1103515245 + 12345) % 2 ** 31), Math.floor(seed / 65536) % n);
const pick = <T,>(list: readonly T[]) => list[next(list.length)];

const NAMES = ['Ravi Kumar', 'RAVI', 'anu', '', null, 'Hall Guest'];
const TABLES: [string, string][] = [['T1', 'HALL 1'], ['T2', 'GARDEN']];
let CID = '';
let LEDGER = '';

beforeAll(async () => {
  CID = await freshCompany('WIN');
  await unitOfWork((tx) => {
    for (let i = 0; i < 70; ++i) {
      const group = pick([1, 1, 1, 3, 11, 12]);
      const [table_id, table_name] = pick(TABLES);
      // Several vouchers share a time; some lie just outside the period.
      const long_date = F - DAY + next(5) * DAY + pick([0, 0, 1, 60_000]);
      const grand_total = pick([0, 37900, 45000, 100050]);
      const rcpt_cash = pick([0, grand_total, 20000]);
      const rcpt_bank = pick([0, 10000]);
      tx.insertRow(TableNames.RESTRO_VCH_MASTER, {
        ...blankVoucherMaster(),
        id: `V${String(i).padStart(3, '0')}`,
        pid: `P${i}`,
        cid: CID,
        vch_group: group,
        vch_type: group === 1 ? pick([102, 105]) : group * 10,
        vch_type_name: group === 1 ? pick(['SALE', 'DINE IN SALE']) : 'STOCK',
        sl_no: next(4),
        vch_no: `25/${i}`,
        long_date,
        str_date: new Date(long_date).toDateString(),
        ledger_name: pick(NAMES),
        table_id,
        table_name,
        grand_total,
        rcpt_cash,
        rcpt_bank,
        rcpt_total: rcpt_cash + rcpt_bank + pick([0, 12100]),
        is_active: pick(['Y', 'Y', 'Y', 'N']),
      });
    }
    for (let i = 0; i < 30; ++i) {
      const group = pick([18, 19]);
      tx.insertRow(TableNames.APP_AC_VOUCHER, {
        id: `AV${i}`,
        cid: CID,
        vch_group: group,
        vch_type: group === 18 ? 122 : 123,
        sl_no: next(6),
        vch_no: `25-26/${i}`,
        long_date: F - DAY + next(5) * DAY,
        dr_ledger_name: pick(NAMES),
        cr_ledger_name: pick(['CASH', 'BANK', 'Ravi Kumar']),
        note: pick(['', 'rent', null]),
        amount: pick([0, 500, 125050]),
        is_active: pick(['Y', 'N']),
      });
    }
  });
  const ledger = await addLedger('SALES ACCOUNT', 5);
  LEDGER = ledger.id;
  for (let i = 0; i < 45; ++i) {
    await addPosting(LEDGER, F - 2 * DAY + next(6) * DAY + pick([0, 0, 5]), pick([0, 45000, 100]), pick([0, 37900]), {
      vch_no: `25/${i}`,
      particulars: pick(['CASH', 'Ravi Kumar', 'SALE']),
      vch_type: pick(['SALES', 'RECEIPT']),
      note: pick(['', 'hall', null]),
      is_active: pick(['Y', 'Y', 'N']),
    });
  }
});

/** The earlier read of a voucher list: every column of the period's live vouchers, newest first. */
const OLD_VOUCHERS =
  'SELECT * FROM restro_vch_master WHERE vch_group = ? and (long_date >= ? and long_date <= ?) and is_active = ? ORDER BY long_date desc, sl_no desc';
const OLD_TABLE_VOUCHERS =
  'SELECT * FROM restro_vch_master WHERE vch_group = ? and table_id = ? and (long_date >= ? and long_date <= ?) and is_active = ? ORDER BY long_date desc, sl_no desc';
const OLD_AC_VOUCHERS = 'SELECT * FROM app_ac_voucher WHERE vch_group = ? and (long_date >= ? and long_date <= ?) ORDER BY sl_no asc, rowid asc';
const OLD_OPENING = 'SELECT sum(debit) as debit, sum(credit) as credit FROM view_ledger_statement WHERE ledger_id = ? AND long_date < ?';
const OLD_STATEMENT =
  'SELECT id, long_date, particulars, vch_type, vch_no, note, debit, credit FROM view_ledger_statement WHERE ledger_id = ? AND (long_date >= ? AND long_date <= ?) ORDER BY long_date ASC';

/** The earlier footer of the histories, over the rows shown. */
function oldListTotals(rows: Row[]) {
  const types = new Set(rows.map((r) => text(r.vch_type)).filter((t) => t !== ''));
  return { vouchers: rows.length, types: types.size, amount: rows.reduce((s, r) => s + num(r.grand_total), 0) };
}

/** Each new row beside the old row in its place, cut to the new row's columns. */
function sameRows<New extends object>(found: readonly New[], old: readonly Row[]) {
  expect(found.length).toBe(old.length);
  const cut = old.map((o, i) => Object.fromEntries(Object.keys(found[i] ?? {}).map((k) => [k, o[k]])));
  expect(found).toEqual(cut);
}

async function windowed<R, T>(source: ListWindowSource<R, T>) {
  const { count, totals } = await source.totals();
  const rows = (await readAllRows(source, undefined, undefined, 3))!;
  expect(rows).toHaveLength(count);
  return { rows, totals };
}

/** Ties in the old order came in no fixed order; the new reads break them by id, so the old rows are put the same way. */
function byTieBreak(old: Row[]): Row[] {
  return [...old].sort((a, b) => num(b.long_date) - num(a.long_date) || num(b.sl_no) - num(a.sl_no) || text(b.id).localeCompare(text(a.id)));
}

describe.each(SEARCHES)('the same answers, searching %j', (search) => {
  it.each([1, 3, 11, 12])('the history of group %i', async (group) => {
    const old = searchRows(byTieBreak(await sql(OLD_VOUCHERS, [group, ...PERIOD, 'Y'])), HISTORY_SEARCH, search);
    const { rows, totals } = await windowed(voucherListSource(group, PERIOD, search));
    sameRows(rows, old);
    expect(totals).toEqual(oldListTotals(old));
  });

  it.each(TABLES.map(([id]) => id))('the sales of table %s', async (tableId) => {
    const old = searchRows(byTieBreak(await sql(OLD_TABLE_VOUCHERS, [1, tableId, ...PERIOD, 'Y'])), TABLE_SALES_SEARCH, search);
    const { rows, totals } = await windowed(tableVoucherSource(tableId, PERIOD, search));
    sameRows(rows, old);
    expect(totals).toEqual(oldListTotals(old));
  });

  it('Receipt on Sales, all but RECEIVED and DUE (which no longer count change)', async () => {
    const old = searchRows(byTieBreak(await sql(OLD_VOUCHERS, [1, ...PERIOD, 'Y'])), RECEIPTS_SEARCH, search);
    const { rows, totals } = await windowed(salesReceiptSource(PERIOD, search));
    sameRows(rows.map(({ received: _r, due: _d, ...rest }) => rest), old);
    expect([totals.bills, totals.billed]).toEqual([old.length, old.reduce((s, r) => s + num(r.grand_total), 0)]);
  });

  it.each([18, 19])('the account vouchers of group %i', async (group) => {
    const all = await sql(OLD_AC_VOUCHERS, [group, ...PERIOD]);
    // Ties of serial in the order written (the old read left their order to the plan).
    const old = searchRows(all, ['dr_ledger_name', 'cr_ledger_name', 'vch_no'], search);
    const { rows, totals } = await windowed(acVoucherSource(group, PERIOD, search));
    sameRows(rows, old);
    expect(totals).toEqual({ entries: old.length, amount: old.reduce((s, r) => s + num(r.amount), 0) });
  });

  it('the ledger statement: opening row, running balances and the footer', async () => {
    const [sums] = await sql(OLD_OPENING, [LEDGER, PERIOD[0]]);
    const opening = num(sums?.debit) - num(sums?.credit);
    const built: StatementRow[] = [
      { id: '', vch_type: 'OPENING BALANCE', vch_group: 'OPENING BALANCE', particulars: 'OPENING BALANCE', note: '', vch_no: '--', long_date: PERIOD[0], debit: num(sums?.debit), credit: num(sums?.credit), balance: opening, crdr: crdrOf(opening) },
    ];
    let balance = opening;
    for (const r of await sql(OLD_STATEMENT, [LEDGER, ...PERIOD])) {
      balance += num(r.debit) - num(r.credit);
      built.push({ id: text(r.id), long_date: num(r.long_date), particulars: text(r.particulars), vch_type: text(r.vch_type), vch_no: text(r.vch_no), note: text(r.note), debit: num(r.debit), credit: num(r.credit), balance, crdr: crdrOf(balance) });
    }
    const old = searchRows(built, ['particulars', 'vch_type', 'vch_no', 'note'], search);
    const { rows, totals } = await windowed(statementSource(LEDGER, PERIOD, search));
    expect(rows).toEqual(old);
    expect(totals).toEqual(statementTotals(old));
  });
});

it('the seed holds what the comparisons lean on: ties in time, deleted rows and rows outside the period', async () => {
  const [v] = await sql(
    "SELECT COUNT(*) - COUNT(DISTINCT long_date || '/' || sl_no) AS ties, SUM(is_active = 'N') AS deleted, SUM(long_date < ? OR long_date > ?) AS outside FROM restro_vch_master",
    PERIOD,
  );
  const [p] = await sql('SELECT COUNT(*) - COUNT(DISTINCT long_date) AS ties, SUM(long_date < ?) AS before FROM app_ledger_account', [PERIOD[0]]);
  expect([num(v.ties), num(v.deleted), num(v.outside), num(p.ties), num(p.before)].every((n) => n > 0)).toBe(true);
});
