// Speed of the reports on a year of a busy counter: 100,000 tickets and
// 100,000 vouchers of about three lines each, seeded in one transaction.
// Times each report read through the headless bridge for a day, a month and
// the year, first without the report indexes (but for the lines' indexes on
// their header) and then with them, prints
// which index each read's plan uses, and times a ticket save and a voucher
// deletion on the same file both ways. Prints medians; checks results only.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/reports.bench.ts

import { afterAll, expect, it, vi } from 'vitest';
import { openCompanyDb, type DatabaseHandle } from '../db';
import { INDEXES } from '../db/indexes';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { Period } from '../frame/period';
import { listInvoiceKotItems, listInvoiceKots } from '../kot/kots';
import { insertKot } from '../kot/kotWriters';
import { blankKot, blankKotItem, blankTable } from '../kot/records';
import type { InvokeArgs, RawCall, Transport } from '../platform/invoke';
import { setTransport } from '../platform/invoke';
import * as kot from '../reports/kotReports';
import { deleteVoucher } from '../vouchers/voucherDeletion';
import * as vch from '../reports/voucherReports';
import { BridgeTransport } from '../testing/bridgeTransport';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';

const TICKETS = 100_000;
const VOUCHERS = 100_000;
const RUNS = Number(process.env.PW_BENCH_RUNS ?? 3);
const DAY = 86_400_000;
const YEAR_START = new Date(2025, 3, 1).getTime();
const STEP = Math.floor((365 * DAY) / TICKETS);
const CID = `RPTBENCH${Date.now()}`;

/** Remembers the last SELECT sent, to ask SQLite for its plan. */
class Recording implements Transport {
  last: { query: string; values: unknown[] } | null = null;
  constructor(private readonly inner: BridgeTransport) {}
  call(cmd: string, args: InvokeArgs | RawCall) {
    if (cmd === 'plugin:sql|select') {
      const a = args as InvokeArgs;
      this.last = { query: String(a.query), values: (a.values as unknown[]) ?? [] };
    }
    return this.inner.call(cmd, args);
  }
}

const bridge = new BridgeTransport();
const recording = new Recording(bridge);
afterAll(() => bridge.close());

// A year: ticket i at YEAR_START + i * STEP on one of 30 tables, one of 8
// waiters or none; nine in ten invoiced on sale i; three lines of 60 price
// rows. Vouchers: 80 % sales (one per ticket's invoice), then purchases,
// production and consumption; three lines each.
const SERIES = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)`;
const THREE = `, j(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM j WHERE k < 3)`;
function seedStatements(): { query: string; values: unknown[] }[] {
  return [
    {
      query: `INSERT INTO restro_inventory_master (id, cid, item_code, item_name, group_id, cat_id, cat_name, item_type, is_active) ${SERIES} SELECT 'I' || i, ?, 'C' || i, 'ITEM ' || i, 'G', 'CAT' || (i % 8), 'CATEGORY ' || (i % 8), 0, 'Y' FROM n`,
      values: [20, CID],
    },
    {
      query: `INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, group_id, cat_id, variant_group, variant_name, unit, price_incl_tax, is_active) ${SERIES} SELECT 'P' || i, ?, 'I' || ((i - 1) / 3 + 1), 'P' || i, 'ITEM ' || ((i - 1) / 3 + 1), 'G', 'CAT', 'VG', 'SIZE ' || (i % 3), 'PCS', 1000 + 50 * i, 'Y' FROM n`,
      values: [60, CID],
    },
    {
      query: `INSERT INTO restro_tables (id, cid, table_name, table_type, curr_value, status, invoice_id, is_active) ${SERIES} SELECT 'T' || i, ?, 'TABLE ' || i, 'HALL', 0, 0, '', 'Y' FROM n`,
      values: [30, CID],
    },
    {
      query:
        `INSERT INTO restro_kot_master (id, cid, long_date, fyear, kot_type, kot_type_name, kot_sl_no, invoice_id, invoice_no, item_count, total_qnty, total_amount, table_id, table_name, waiter_id, waiter_name, kot_status, kot_note, create_on, modify_on, update_on, is_active) ${SERIES} ` +
        `SELECT 'K' || i, ?, ? + i * ?, '2025-26', 105, 'DINE IN', i, CASE WHEN i % 10 = 0 THEN '' ELSE 'S' || i END, CASE WHEN i % 10 = 0 THEN '' ELSE '2025-26/' || i END, 3, 6, 3 * (2000 + 50 * (i % 60)), ` +
        `'T' || (i % 30 + 1), 'TABLE ' || (i % 30 + 1), CASE WHEN i % 9 = 0 THEN 'U1' ELSE 'W' || (i % 9) END, CASE WHEN i % 9 = 0 THEN '' ELSE 'WAITER ' || (i % 9) END, ` +
        `CASE WHEN i % 10 = 0 THEN 0 ELSE 10 END, '', ? + i * ?, CASE WHEN i % 500 = 0 THEN ? + i * ? + 3600000 ELSE 0 END, 0, CASE WHEN i % 500 = 0 THEN 'N' ELSE 'Y' END FROM n`,
      values: [TICKETS, CID, YEAR_START, STEP, YEAR_START, STEP, YEAR_START, STEP],
    },
    {
      query:
        `INSERT INTO restro_kot_items (id, cid, kot_master_id, kot_sl_no, table_id, table_name, item_id, price_id, item_name, qnty_billed, unit, price, amount, is_billed, is_active) ${SERIES}${THREE} ` +
        `SELECT 'K' || i || '-' || k, ?, 'K' || i, i, 'T' || (i % 30 + 1), 'TABLE ' || (i % 30 + 1), 'I' || (((i + k) % 60) / 3 + 1), 'P' || ((i + k) % 60 + 1), 'ITEM', 2, 'PCS', 1000, 2000, ` +
        `CASE WHEN i % 10 = 0 THEN '' ELSE 'Y' END, 'Y' FROM n, j`,
      values: [TICKETS, CID],
    },
    {
      query:
        `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_type_name, io_type, sl_no, fy, vch_no, long_date, str_date, ledger_name, table_id, table_name, grand_total, rcpt_cash, rcpt_bank, rcpt_total, is_active) ${SERIES} ` +
        `SELECT 'S' || i, ?, 'S' || i, CASE WHEN i % 10 < 8 THEN 1 WHEN i % 10 = 8 THEN 3 WHEN i % 20 = 9 THEN 11 ELSE 12 END, ` +
        `CASE WHEN i % 10 < 8 THEN 105 WHEN i % 10 = 8 THEN 107 WHEN i % 20 = 9 THEN 115 ELSE 116 END, 'TYPE', CASE WHEN i % 10 < 8 THEN 'O' WHEN i % 10 = 8 THEN 'I' WHEN i % 20 = 9 THEN 'I' ELSE 'O' END, ` +
        `i, '2025-26', '2025-26/' || i, ? + i * ? + 60000, '', 'CUSTOMER', 'T' || (i % 30 + 1), 'TABLE ' || (i % 30 + 1), 6000, 3000, 2000, 5000, CASE WHEN i % 700 = 0 THEN 'N' ELSE 'Y' END FROM n`,
      values: [VOUCHERS, CID, YEAR_START, STEP],
    },
    {
      query:
        `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, item_variant, unit, qnty_billed, qnty_shipped, item_total_excl, item_total_incl, is_active) ${SERIES}${THREE} ` +
        `SELECT 'S' || i || '-' || k, ?, 'S' || i, 'O', 'I' || (((i + k) % 60) / 3 + 1), 'P' || ((i + k) % 60 + 1), 'ITEM ' || (((i + k) % 60) / 3 + 1), 'SIZE ' || ((i + k) % 3), 'PCS', 2, 2, 2000, 2100, ` +
        `CASE WHEN (i + k) % 97 = 0 THEN 'N' ELSE 'Y' END FROM n, j`,
      values: [VOUCHERS, CID],
    },
  ];
}

const day: Period = [YEAR_START + 200 * DAY, YEAR_START + 201 * DAY - 1];
const month: Period = [YEAR_START + 180 * DAY, YEAR_START + 210 * DAY - 1];
const year: Period = [YEAR_START, YEAR_START + 366 * DAY];

/** What a windowed page reads before it shows rows and footer: the aggregate and the first chunk. */
async function firstWindow<Row>(source: ListWindowSource<Row, unknown>): Promise<unknown[]> {
  const [, rows] = await Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
  return [...rows];
}

const READS: [string, (p: Period) => Promise<unknown[]>][] = [
  ['kotHistorySource (totals and first window)', (p) => firstWindow(kot.kotHistorySource(p))],
  ['tableKotSource (totals and first window)', (p) => firstWindow(kot.tableKotSource('T7', p))],
  ['waiterKotSource (totals and first window)', (p) => firstWindow(kot.waiterKotSource('W3', p))],
  ['waiterKotSource (none; totals and first window)', (p) => firstWindow(kot.waiterKotSource('', p))],
  ['pendingKotSource (totals and first window)', (p) => firstWindow(kot.pendingKotSource(p))],
  ['invoicedKotSource (totals and first window)', (p) => firstWindow(kot.invoicedKotSource(p))],
  ['summariseKotsByTable', (p) => kot.summariseKotsByTable(p)],
  ['summariseKotsByWaiter', (p) => kot.summariseKotsByWaiter(p)],
  ['deletedKotSource (totals and first window)', (p) => firstWindow(kot.deletedKotSource(p))],
  ['summariseKotItems', (p) => kot.summariseKotItems(p, false)],
  ['summariseKotItems (variants)', (p) => kot.summariseKotItems(p, true)],
  ['summariseWaiterKotItems', (p) => kot.summariseWaiterKotItems('W3', p, true)],
  ['summariseWaiterKotItems (none)', (p) => kot.summariseWaiterKotItems('', p, true)],
  ['itemKotLineSource (totals and first window)', (p) => firstWindow(kot.itemKotLineSource('I5', p))],
  ['listInvoiceKots (no period)', () => listInvoiceKots('S5001')],
  ['listInvoiceKotItems (no period)', () => listInvoiceKotItems('S5001')],
  ['voucherListSource (totals and first window)', (p) => firstWindow(vch.voucherListSource(1, p))],
  ['tableVoucherSource (totals and first window)', (p) => firstWindow(vch.tableVoucherSource('T7', p))],
  ['salesReceiptSource (totals and first window)', (p) => firstWindow(vch.salesReceiptSource(p))],
  ['itemSummaryByGroup', (p) => vch.itemSummaryByGroup(1, p, false)],
  ['itemSummaryByGroup (variants)', (p) => vch.itemSummaryByGroup(1, p, true)],
  ['categorySummaryByGroup', (p) => vch.categorySummaryByGroup(1, p)],
];

async function median(run: () => Promise<unknown>, runs = RUNS): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

// The lines' indexes on their header stay in both runs: the summaries join each header to its
// lines through them, and without them that join reads every line once per header.
const JOIN_INDEXES = new Set(['idx_vch_items_master', 'idx_kot_items_master']);
const REPORT_INDEXES = INDEXES.filter((i) => !i.name.startsWith('idx_vch_master_series') && !JOIN_INDEXES.has(i.name));

interface Figures {
  reads: Map<string, [number, number, number, number]>;
  plans: Map<string, string>;
  save: number;
  deletion: number;
}

async function measure(db: DatabaseHandle, serial: number): Promise<Figures> {
  const reads = new Map<string, [number, number, number, number]>();
  const plans = new Map<string, string>();
  for (const [name, read] of READS) {
    const rows = (await read(month)).length;
    const sent = recording.last!;
    const plan = await db.select<{ detail: string }>(`EXPLAIN QUERY PLAN ${sent.query}`, sent.values as never);
    plans.set(name, plan.map((p) => p.detail).join('; '));
    reads.set(name, [await median(() => read(day)), await median(() => read(month)), await median(() => read(year), 1), rows]);
  }
  const table = { ...blankTable(), id: 'T7', table_name: 'TABLE 7' };
  const line = { ...blankKotItem(), item_id: 'I2', price_id: 'P4', item_name: 'ITEM', qnty_billed: 1, unit: 'PCS', price: 1000, amount: 1000 };
  const save = await median(async () => expect(await insertKot([line, line, line], blankKot(), table, 105)).not.toBeNull());
  let next = serial;
  const deletion = await median(async () => expect(await deleteVoucher({ id: `S${next++}` })).toBe(1));
  return { reads, plans, save, deletion };
}

const ms = (n: number) => `${n.toFixed(1).padStart(8)} ms`;

it('prints the report reads on a year of tickets and vouchers, without and with the indexes', async () => {
  setTransport(recording);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  signInAs(CID);
  expect(await ensureCompanySchema()).toEqual({ ok: true });
  const db = (await openCompanyDb())!;

  let start = performance.now();
  await db.batch(seedStatements());
  const seeded = performance.now() - start;
  const [counts] = await db.select<Record<string, number>>(
    'SELECT (SELECT count(*) FROM restro_kot_master) AS kots, (SELECT count(*) FROM restro_kot_items) AS kot_lines, (SELECT count(*) FROM restro_vch_master) AS vouchers, (SELECT count(*) FROM restro_vch_items) AS vch_lines',
  );
  expect(counts).toEqual({ kots: TICKETS, kot_lines: 3 * TICKETS, vouchers: VOUCHERS, vch_lines: 3 * VOUCHERS });

  for (const i of REPORT_INDEXES) await db.execute(`DROP INDEX IF EXISTS ${i.name}`);
  start = performance.now();
  const without = await measure(db, 8_001);
  const measuredWithout = performance.now() - start;
  for (const i of REPORT_INDEXES) await db.execute(i.sql);
  const withIdx = await measure(db, 16_001);

  const lines = [
    `reports on a year: ${TICKETS} tickets, ${VOUCHERS} vouchers, 3 lines each, seeded in ${(seeded / 1000).toFixed(1)} s; medians of ${RUNS} (the year: one run); ${(measuredWithout / 1000).toFixed(1)} s without indexes`,
    `${'read'.padEnd(32)}${'rows/month'.padStart(11)} | ${'without: day'.padStart(12)} ${'month'.padStart(11)} ${'year'.padStart(11)} | ${'with: day'.padStart(11)} ${'month'.padStart(11)} ${'year'.padStart(11)}`,
  ];
  for (const [name] of READS) {
    const [d0, m0, y0, rows] = without.reads.get(name)!;
    const [d1, m1, y1] = withIdx.reads.get(name)!;
    lines.push(`${name.padEnd(32)}${String(rows).padStart(11)} | ${ms(d0)} ${ms(m0)} ${ms(y0)} | ${ms(d1)} ${ms(m1)} ${ms(y1)}`);
  }
  lines.push(`${'ticket save (insertKot)'.padEnd(43)} | ${ms(without.save)} | ${ms(withIdx.save)}`);
  lines.push(`${'voucher deletion (deleteVoucher)'.padEnd(43)} | ${ms(without.deletion)} | ${ms(withIdx.deletion)}`);
  lines.push('plans with the indexes (month):');
  for (const [name] of READS) lines.push(`  ${name.padEnd(32)}${withIdx.plans.get(name)}`);
  console.info(lines.join('\n'));
});
