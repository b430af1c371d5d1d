// The plans of the hot reads and writes against the real SQL service: each
// row of HOT runs one read or write the way its page does, every statement
// it sends is asked for its plan (EXPLAIN QUERY PLAN, the same on a small
// file as on a year's: no statistics are kept), and none may scan a posting,
// ticket or voucher table in full. Add a row for every read that can meet a
// year of rows. PW_PRINT_PLANS=1 prints every statement with its plan.
import { beforeAll, describe, expect, it } from 'vitest';
import { newAcVoucher, saveAcVoucherEntry, type AcVoucherEntry } from '../accounts/acVoucherSave';
import { blankAcVoucher } from '../accounts/acVoucherTypes';
import { acVoucherSource } from '../accounts/acVouchers';
import { listLedgerBalances, listLedgerBalancesByGroup } from '../accounts/ledgers';
import { statementSource } from '../accounts/statement';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { dashboardStats } from '../kot/dashboard';
import { insertKot } from '../kot/kotWriters';
import { listInvoiceKotItems, listInvoiceKots, listKotItems, listTableOpenKots, listTablePendingKotItems } from '../kot/kots';
import { nextKotNumber } from '../kot/numbering';
import { blankKot, blankTable, type TableRecord } from '../kot/records';
import { kotLine } from '../kot/testing/kotLine';
import type { Period } from '../frame/period';
import { invoke, setTransport, type InvokeArgs, type RawCall, type Transport } from '../platform/invoke';
import type { BatchStatement } from '../platform/sql';
import * as kotReports from '../reports/kotReports';
import { deleteVoucher } from '../vouchers/voucherDeletion';
import * as voucherReports from '../reports/voucherReports';
import { BridgeTransport } from '../testing/bridgeTransport';
import { useQuietBridge } from '../testing/quietBridge';
import { changeBank, changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { settleBill } from '../vouchers/settleBill';
import { readItemStockIo, readStockIoSummary } from '../vouchers/stockIo/stockIo';
import { freshCompany, priceRow } from '../vouchers/testing/books';
import { createVoucherContext } from '../vouchers/voucherContext';
import { nextVoucherNumber } from '../vouchers/numbering';
import type { VoucherType } from '../accounts/voucherTypes';
import { AccountGroupIds } from './lists';
import { DefaultLedgerIds } from './seeds';
import { TableNames, insertRow } from '.';
import { VIEW_STATEMENTS } from './views';

/** The tables that hold a year of rows: a full scan of any of them is too slow on a busy file. */
const BIG_TABLES = new Set(['app_ledger_account', 'app_ac_voucher', 'restro_kot_master', 'restro_kot_items', 'restro_vch_master', 'restro_vch_items']);

interface Sent {
  query: string;
  values: readonly unknown[];
}

/** Passes every command to the bridge and keeps the SQL statements sent while `recording`. */
class StatementLog implements Transport {
  recording = false;
  readonly sent: Sent[] = [];
  constructor(private readonly inner: BridgeTransport) {}
  call(cmd: string, args: InvokeArgs | RawCall) {
    const a = args as InvokeArgs;
    if (this.recording) {
      if (cmd === 'plugin:sql|select' || cmd === 'plugin:sql|execute') this.sent.push({ query: String(a.query), values: (a.values as unknown[]) ?? [] });
      if (cmd === 'plugin:sql|batch') for (const s of a.statements as BatchStatement[]) this.sent.push({ query: s.query, values: s.values });
    }
    return this.inner.call(cmd, args);
  }
}

const KEYWORDS = new Set(['where', 'inner', 'left', 'join', 'on', 'group', 'order', 'limit', 'set', 'values', 'as', 'union', 'natural', 'cross']);

/** The table each name in a statement's plan stands for: tables and aliases of the statement and of the views it reads. */
function namesOf(query: string): Map<string, string> {
  const texts = [query, ...VIEW_STATEMENTS.filter((v) => new RegExp(`\\b${v.name}\\b`).test(query)).map((v) => v.sql)];
  const names = new Map<string, string>();
  for (const text of texts)
    for (const [, table, alias] of text.matchAll(/\b(?:from|join|update|into)\s+(\w+)(?:\s+(?:as\s+)?(\w+))?/gi)) {
      names.set(table.toLowerCase(), table.toLowerCase());
      if (alias && !KEYWORDS.has(alias.toLowerCase())) names.set(alias.toLowerCase(), table.toLowerCase());
    }
  return names;
}

/**
 * The plan lines that read a big table whole: a scan (one that walks an
 * index still reads every row), or an automatic index, which SQLite builds
 * from every row of the table on each run.
 */
function fullScans(query: string, plan: readonly string[]): string[] {
  const names = namesOf(query);
  return plan.filter((detail) => {
    const read = /^SCAN (\w+)/.exec(detail) ?? /^SEARCH (\w+) USING AUTOMATIC/.exec(detail);
    const name = read?.[1]?.toLowerCase();
    return name !== undefined && BIG_TABLES.has(names.get(name) ?? name);
  });
}

const bridge = useQuietBridge();
const log = new StatementLog(bridge);
let company = '';
let hall: TableRecord;
let invoiced = '';
let settled = '';
const DAY = 86_400_000;
const today: Period = [Date.now() - DAY, Date.now() + DAY];

async function explain(sent: Sent): Promise<string[]> {
  const db = `sqlite:${company}.db`;
  const rows = await invoke<{ detail: string }[]>('plugin:sql|select', { db, query: `EXPLAIN QUERY PLAN ${sent.query}`, values: [...sent.values] });
  return rows.map((r) => r.detail);
}

async function newTicket(lines = 3): Promise<string> {
  const saved = await insertKot(
    Array.from({ length: lines }, (_, k) => kotLine(k % 2 ? 'P1' : 'P2', k + 1, k % 2 ? 2000 : 3000)),
    blankKot(),
    hall,
    105,
  );
  expect(saved).not.toBeNull();
  return saved!.master.id;
}

async function settle(voucherId: string): Promise<void> {
  const context = createVoucherContext(voucherId);
  await context.loadData();
  const checked = settledHeader(changeBank(changeCash(openSettlement(context.getState().master), '30'), '40'));
  if ('error' in checked) throw new Error(checked.error);
  expect(await settleBill(context, checked.header, null)).toBe('');
}

beforeAll(async () => {
  company = await freshCompany('PLAN');
  setTransport(log);
  await priceRow({ id: 'P1', item_name: 'TEA', price_incl_tax: 2000 });
  await priceRow({ id: 'P2', item_name: 'COFFEE', price_incl_tax: 3000 });
  hall = { ...blankTable(), id: 'T1', table_name: 'T-1', table_type: 'HALL', cid: company };
  expect(await insertRow(TableNames.RESTRO_TABLES, hall)).toBe(1);
  await newTicket();
  invoiced = (await invoiceTable('T1', 105))!.id;
  await newTicket();
  settled = (await invoiceTable('T1', 105))!.id;
  await settle(settled);
  await newTicket();
});

/** A receipt of 10.00 from the customer into cash, as the receipt page saves it. */
const receipt = (): AcVoucherEntry => ({
  voucher: newAcVoucher(blankAcVoucher()),
  vchType: { id: 131, pid: 27, vch_name: 'RECEIPT' } as VoucherType,
  drLedger: { id: DefaultLedgerIds.CASH, ledger_name: 'CASH' },
  crLedger: { id: DefaultLedgerIds.CUSTOMER, ledger_name: 'WALK-IN-CUSTOMER' },
  amountText: '10',
  isNew: true,
});

/** What a windowed list reads on opening: its totals, then its first window and one far down. */
const opened = <Row, Totals>(source: ListWindowSource<Row, Totals>) => Promise.all([source.totals(), source.rows(0, CHUNK_ROWS), source.rows(5 * CHUNK_ROWS, CHUNK_ROWS)]);

/** A hot read or write: `run` is what is checked; `prepare` sets up what it needs, unrecorded, and hands it over. */
type Hot = [name: string, run: (prepared: string) => Promise<unknown>, prepare?: () => Promise<string>];

// Reads and writes that meet a year of rows, each run as its page runs it.
const HOT: Hot[] = [
  // accounts
  ['Ledgers list', () => listLedgerBalances()],
  ['Customers list', () => listLedgerBalancesByGroup(AccountGroupIds.SUNDRY_DEBTOR)],
  ['Suppliers list', () => listLedgerBalancesByGroup(AccountGroupIds.SUNDRY_CREDITOR)],
  ['ledger statement (totals and windows)', () => opened(statementSource(DefaultLedgerIds.CASH, today))],
  ['ledger statement, searched', () => opened(statementSource(DefaultLedgerIds.CASH, today, 'sale'))],
  // numbering
  ['ticket number', () => nextKotNumber('2026-27')],
  ['voucher number', () => nextVoucherNumber({ vch_group: 1, fy: '2026-27' })],
  // the floor
  ['floor counters', () => dashboardStats([hall])],
  ["a table's open tickets", () => listTableOpenKots('T1')],
  ["a table's pending lines", () => listTablePendingKotItems('T1')],
  ["a ticket's lines", (id) => listKotItems(id), () => newTicket(1)],
  ["an invoice's tickets and lines", async () => [await listInvoiceKots(invoiced), await listInvoiceKotItems(invoiced)]],
  // ticket reports
  ['kotHistorySource', () => opened(kotReports.kotHistorySource(today))],
  ['kotHistorySource, searched', () => opened(kotReports.kotHistorySource(today, '12'))],
  ['tableKotSource', () => opened(kotReports.tableKotSource('T1', today))],
  ['waiterKotSource', () => opened(kotReports.waiterKotSource('W1', today))],
  ['waiterKotSource (unassigned)', () => opened(kotReports.waiterKotSource('', today))],
  ['pendingKotSource', () => opened(kotReports.pendingKotSource(today))],
  ['invoicedKotSource', () => opened(kotReports.invoicedKotSource(today))],
  ['summariseKotsByTable', () => kotReports.summariseKotsByTable(today)],
  ['summariseKotsByWaiter', () => kotReports.summariseKotsByWaiter(today)],
  ['deletedKotSource', () => opened(kotReports.deletedKotSource(today))],
  ['summariseKotItems', () => kotReports.summariseKotItems(today, false)],
  ['summariseKotItems (variants)', () => kotReports.summariseKotItems(today, true)],
  ['summariseWaiterKotItems', () => kotReports.summariseWaiterKotItems('W1', today, true)],
  ['itemKotLineSource', () => opened(kotReports.itemKotLineSource('P1', today))],
  // voucher reports
  ['voucherListSource', () => opened(voucherReports.voucherListSource(1, today))],
  ['voucherListSource, searched', () => opened(voucherReports.voucherListSource(1, today, 'T1'))],
  ['tableVoucherSource', () => opened(voucherReports.tableVoucherSource('T1', today))],
  ['salesReceiptSource', () => opened(voucherReports.salesReceiptSource(today))],
  ['itemSummaryByGroup', () => voucherReports.itemSummaryByGroup(1, today)],
  ['itemSummaryByGroup (variants)', () => voucherReports.itemSummaryByGroup(1, today, true)],
  ['categorySummaryByGroup', () => voucherReports.categorySummaryByGroup(1, today)],
  // stock
  ['Stock IO of all items', () => readStockIoSummary(today)],
  ['Stock IO of one item', () => readItemStockIo('I1', today)],
  // writes
  ['ticket save', () => newTicket(10)],
  ['conversion to invoice', async () => expect(await invoiceTable('T1', 105)).not.toBeNull(), () => newTicket(2)],
  [
    'settlement',
    (id) => settle(id),
    async () => {
      await newTicket(2);
      return (await invoiceTable('T1', 105))!.id;
    },
  ],
  ['voucher deletion', async () => expect(await deleteVoucher({ id: settled })).toBe(1)],
  ['account voucher save', async () => expect((await saveAcVoucherEntry(receipt())).msg.error).toBe(false)],
  ['account voucher list', () => opened(acVoucherSource(27, today))],
];

describe('the plans of the hot reads and writes', () => {
  it.each(HOT)('%s scans no posting, ticket or voucher table whole', async (name, run, prepare) => {
    const prepared = prepare ? await prepare() : '';
    log.sent.length = 0;
    log.recording = true;
    try {
      await run(prepared);
    } finally {
      log.recording = false;
    }
    const statements = log.sent.filter((s) => !/^\s*(pragma|explain)/i.test(s.query));
    expect(statements.length).toBeGreaterThan(0);
    const scans: string[] = [];
    for (const sent of statements) {
      const plan = await explain(sent);
      if (process.env.PW_PRINT_PLANS) process.stdout.write(`[${name}] ${sent.query.slice(0, 300)}\n    ${plan.join(' | ')}\n`);
      for (const detail of fullScans(sent.query, plan)) scans.push(`${detail}  <-  ${sent.query}`);
    }
    expect(scans).toEqual([]);
  });
});
