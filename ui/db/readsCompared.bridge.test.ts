// The reads rewritten to use the books' indexes give what the old queries
// gave, row by row and in the same order, on a small company of every kind
// of row they meet: settled, deleted and pending bills, a deleted ticket, a
// voided posting, a posting with an empty side, a ledger without postings,
// an inactive ledger and a second ticket day. The old query texts are kept
// here as the reference.
import { beforeAll, describe, expect, it } from 'vitest';
import { listLedgerBalances, listLedgerBalancesByGroup } from '../accounts/ledgers';
import type { StatementRow } from '../accounts/records';
import { statementSource, statementTotals } from '../accounts/statement';
import { readAllRows } from '../frame/grid/listWindow';
import { dashboardStats } from '../kot/dashboard';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { deleteKot, insertKot } from '../kot/kotWriters';
import { blankKot, blankTable, type TableRecord } from '../kot/records';
import { kotLine } from '../kot/testing/kotLine';
import { deleteVoucher } from '../vouchers/voucherDeletion';
import { useQuietBridge } from '../testing/quietBridge';
import { changeBank, changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { settleBill } from '../vouchers/settleBill';
import { freshCompany, priceRow, sql, type Row } from '../vouchers/testing/books';
import { createVoucherContext } from '../vouchers/voucherContext';
import { todayRange } from './formats';
import { INDEXES } from './indexes';
import { AccountGroupIds } from './lists';
import { DefaultLedgerIds } from './seeds';
import { TableNames, insertRow } from '.';

// The reads as they were.
const OLD_LEDGER_LIST = 'SELECT * FROM view_ledger_list';
const OLD_LEDGER_GROUP = 'SELECT * FROM view_ledger_list WHERE group_id = ?';
const OLD_TICKET_COUNTERS =
  'SELECT count(CASE WHEN kot_status = ? THEN 1 END) AS pending_kot_count, coalesce(sum(CASE WHEN kot_status = ? THEN total_amount END), 0) AS pending_kot_value, count(CASE WHEN long_date >= ? THEN 1 END) AS today_kot_all FROM restro_kot_master WHERE is_active = ?';

useQuietBridge();
let company = '';
const tables: TableRecord[] = [];
const DAY = 86_400_000;

async function ticket(table: TableRecord, lines = [kotLine('P1', 2, 2000), kotLine('P2', 1, 3000)]): Promise<string> {
  const saved = await insertKot(lines, blankKot(), table, 105);
  expect(saved).not.toBeNull();
  return saved!.master.id;
}

async function settledBill(table: TableRecord, cash: string, bank: string): Promise<string> {
  await ticket(table);
  const voucher = (await invoiceTable(table.id, 105))!;
  const context = createVoucherContext(voucher.id);
  await context.loadData();
  const checked = settledHeader(changeBank(changeCash(openSettlement(context.getState().master), cash), bank));
  if ('error' in checked) throw new Error(checked.error);
  expect(await settleBill(context, checked.header, null)).toBe('');
  return voucher.id;
}

const posting = (id: string, ledger: string, when: number, debit: number | null, credit: number | null, active = 'Y') =>
  sql('INSERT INTO app_ledger_account (id, cid, ledger_id, long_date, debit, credit, vch_type, vch_no, particulars, is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)', [
    id, company, ledger, when, debit, credit, 'JOURNAL', id, `ENTRY ${id}`, active,
  ]);

beforeAll(async () => {
  company = await freshCompany('SAME');
  await priceRow({ id: 'P1', item_name: 'TEA', price_incl_tax: 2000 });
  await priceRow({ id: 'P2', item_name: 'COFFEE', price_incl_tax: 3000, gst_p: 500 });
  for (const id of ['T1', 'T2', 'T3']) {
    const table = { ...blankTable(), id, table_name: `T-${id}`, table_type: 'HALL', cid: company };
    expect(await insertRow(TableNames.RESTRO_TABLES, table)).toBe(1);
    tables.push(table);
  }
  // Bills settled in full, in part and then deleted; pending tickets on two tables, one of them deleted.
  await settledBill(tables[0], '70', '0');
  await settledBill(tables[1], '30', '40');
  const gone = await settledBill(tables[0], '50', '20');
  expect(await deleteVoucher({ id: gone })).toBe(1);
  await settledBill(tables[2], '0', '25');
  await ticket(tables[0]);
  await ticket(tables[1], [kotLine('P2', 3, 3000)]);
  expect(await deleteKot(await ticket(tables[2]), 'WRONG TABLE')).toBeGreaterThan(0);
  // A ticket of yesterday, still pending.
  const older = await ticket(tables[2], [kotLine('P1', 1, 2000)]);
  await sql('UPDATE restro_kot_master SET long_date = ? WHERE id = ?', [todayRange()[0] - DAY / 2, older]);
  // Postings no voucher writer makes: an empty side, a voided row, an inactive ledger's, and two at one time on one ledger.
  const now = Date.now();
  await posting('J1', DefaultLedgerIds.EXPENSE, now - 3 * DAY, 12000, null);
  await posting('J2', DefaultLedgerIds.CASH, now - 3 * DAY, null, 12000);
  await posting('J3', DefaultLedgerIds.BANK, now - 2 * DAY, 0, 0, 'N');
  await posting('J4', DefaultLedgerIds.TPF, now - DAY, 500, 0);
  await posting('J5', DefaultLedgerIds.CASH, now - DAY, 0, 500);
  await posting('J6', DefaultLedgerIds.CASH, now - DAY, 900, 0);
  await posting('J7', DefaultLedgerIds.INCOME, now - DAY, 0, 900);
  await sql("UPDATE app_ledger_master SET is_active = 'N' WHERE id = ?", [DefaultLedgerIds.TPF]);
  await sql('INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, group_name, ledger_phone_no, ledger_city, is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?)', [
    'NEW-SUPPLIER', company, 'FRESH FARMS', AccountGroupIds.SUNDRY_CREDITOR, 'SUNDRY CREDITORS', '9000000001', 'PUNE', 'Y',
  ]);
});

describe('the reads rewritten for the indexes give the old answers', () => {
  it('the ledger lists: every ledger, its columns and balance, in the order the view gave', async () => {
    const all = await sql(OLD_LEDGER_LIST);
    expect(all.length).toBeGreaterThan(15);
    expect(all.some((r) => Number(r.balance) !== 0)).toBe(true);
    expect(await listLedgerBalances()).toEqual(all);
    for (const group of [AccountGroupIds.SUNDRY_DEBTOR, AccountGroupIds.SUNDRY_CREDITOR, AccountGroupIds.BANK_AC, AccountGroupIds.CASH_IN_HAND]) {
      const old = await sql(OLD_LEDGER_GROUP, [group]);
      expect(old.length).toBeGreaterThan(0);
      expect(await listLedgerBalancesByGroup(group)).toEqual(old);
    }
    const total = (rows: Row[]) => rows.reduce((sum, r) => sum + Number(r.balance), 0);
    expect(total(await listLedgerBalances())).toBe(total(all));
  });

  it("the floor's counters", async () => {
    const [old] = await sql(OLD_TICKET_COUNTERS, [0, 0, todayRange()[0], 'Y']);
    // The deleted bill's ticket is pending again, beside the two new ones and yesterday's.
    expect(Number(old.pending_kot_count)).toBe(4);
    expect(Number(old.today_kot_all)).toBeGreaterThan(Number(old.pending_kot_count));
    expect(await dashboardStats(tables)).toMatchObject({
      pending_kot_count: Number(old.pending_kot_count),
      pending_kot_value: Number(old.pending_kot_value),
      today_kot_all: Number(old.today_kot_all),
    });
  });

  it('the statement, rows at one time included, with the ledger indexes as without them', async () => {
    const ledgers = [DefaultLedgerIds.CASH, DefaultLedgerIds.CUSTOMER, DefaultLedgerIds.SALES_AC, DefaultLedgerIds.BANK];
    const periods: [number, number][] = [
      [Date.now() - 2 * DAY, Date.now() + DAY],
      [Date.now() - 10 * DAY, Date.now() + DAY],
    ];
    const read = async () => {
      const out: StatementRow[][] = [];
      for (const ledger of ledgers) for (const period of periods) out.push((await readAllRows(statementSource(ledger, period), undefined, undefined, 3))!);
      return out;
    };
    const withIndexes = await read();
    const books = INDEXES.filter((i) => i.name.startsWith('idx_ledger_account_'));
    expect(books).toHaveLength(2);
    for (const i of books) await sql(`DROP INDEX ${i.name}`);
    try {
      expect(withIndexes).toEqual(await read());
    } finally {
      for (const i of books) await sql(i.sql);
    }
    // A bill and its receipts share one time on the customer's statement, so the order of equal times is compared too.
    const customer = withIndexes[ledgers.indexOf(DefaultLedgerIds.CUSTOMER) * periods.length];
    const ties = customer.slice(2).filter((row, k) => row.long_date === customer[k + 1].long_date);
    expect(ties.length).toBeGreaterThan(2);
  });
});
