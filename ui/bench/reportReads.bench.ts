// The ticket, sales-summary and stock reads of the report pages on a busy
// year, each beside the read it replaced: time through the headless bridge
// and the bytes of JSON that cross it, for a month and for the year (for a
// windowed list, what its page reads before it shows rows and footer: the
// aggregate and the first window). The
// year is the counter's shape: 300 items, 20 tables, 100,000 tickets of
// three lines, 95,000 sales of three lines, 4,000 purchases, 500 production
// and 500 consumption vouchers. Prints medians; checks only that both reads
// answer the same number of rows.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/reportReads.bench.ts

import { rmSync } from 'node:fs';
import { afterAll, expect, it, vi } from 'vitest';
import { openCompanyDb } from '../db';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';
import type { Period } from '../frame/period';
import { listStockRows } from '../inventory/closingStock';
import { setTransport } from '../platform/invoke';
import * as kot from '../reports/kotReports';
import * as former from '../reports/testing/referenceReads';
import * as vch from '../reports/voucherReports';
import { BridgeTransport } from '../testing/bridgeTransport';
import { CountingTransport } from './countingTransport';
import { readItemStockIo, readStockIoSummary } from '../vouchers/stockIo/stockIo';

const TICKETS = 100_000;
const SALES = 95_000;
const OTHERS = 5_000;
const RUNS = Number(process.env.PW_BENCH_RUNS ?? 3);
const DAY = 86_400_000;
const YEAR_START = new Date(2025, 3, 1).getTime();
const CID = `RDBENCH${Date.now()}`;

const bridge = new BridgeTransport();
const counting = new CountingTransport(bridge);
// The year's file is some 225 MB; each run's goes with its run.
afterAll(async () => {
  await bridge.close();
  rmSync(bridge.home, { recursive: true, force: true });
});

const SERIES = 'WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)';
const THREE = ', j(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM j WHERE k < 3)';
const tStep = Math.floor((365 * DAY) / TICKETS);
const vStep = Math.floor((365 * DAY) / (SALES + OTHERS));

// Items i (1..300) with price rows P<i> and, for every tenth, a second size
// P<i>b; ticket i on table i % 20, waiter i % 9 (0: none), nine in ten
// invoiced, one in 500 deleted; sales first, then purchases, production and
// consumption, spread over the year.
function seedStatements(): { query: string; values: unknown[] }[] {
  const kotLine = "'P' || (((i * 7 + k * 13) % 300) + 1) || CASE WHEN (i + k) % 10 = 0 AND ((i * 7 + k * 13) % 300) % 10 = 0 THEN 'b' ELSE '' END";
  const vchLine = "'P' || (((i * 11 + k * 17) % 300) + 1)";
  // The writers' ids are random, so a ticket's id tells nothing of its time.
  const kotId = `'K' || ((i * 7919) % ${TICKETS})`;
  return [
    {
      query: `INSERT INTO restro_inventory_master (id, cid, item_code, item_name, group_id, cat_id, cat_name, item_type, unit, is_active) ${SERIES} SELECT 'I' || i, ?, 'C' || i, 'ITEM ' || i, 'G', 'CAT' || (i % 12), 'CATEGORY ' || (i % 12), 0, 'PCS', 'Y' FROM n`,
      values: [300, CID],
    },
    {
      query: `INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, group_id, group_name, cat_id, cat_name, variant_group, variant_name, unit, unit_decimal, price_incl_tax, is_active) ${SERIES} SELECT 'P' || i, ?, 'I' || i, 'C' || i, 'ITEM ' || i, 'G', 'GROUP', 'CAT' || (i % 12), 'CATEGORY ' || (i % 12), '1', 'PRIMARY', 'PCS', 0, 1000 + 10 * i, 'Y' FROM n`,
      values: [300, CID],
    },
    {
      query: `INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, group_id, group_name, cat_id, cat_name, variant_group, variant_name, unit, unit_decimal, price_incl_tax, is_active) ${SERIES} SELECT 'P' || (i * 10) || 'b', ?, 'I' || (i * 10), 'C' || (i * 10), 'ITEM ' || (i * 10), 'G', 'GROUP', 'CAT' || ((i * 10) % 12), 'CATEGORY ' || ((i * 10) % 12), 'VG', 'LARGE', 'PCS', 0, 2000, 'Y' FROM n`,
      values: [30, CID],
    },
    {
      query: `INSERT INTO restro_tables (id, cid, table_name, table_type, curr_value, status, invoice_id, is_active) ${SERIES} SELECT 'T' || i, ?, 'TABLE ' || i, CASE WHEN i > 16 THEN 'GARDEN' ELSE 'HALL' END, 0, 0, '', 'Y' FROM n`,
      values: [20, CID],
    },
    {
      query:
        `INSERT INTO restro_kot_master (id, cid, long_date, fyear, kot_type, kot_type_name, kot_sl_no, invoice_id, invoice_no, item_count, total_qnty, total_amount, table_id, table_name, waiter_id, waiter_name, kot_status, kot_note, create_on, modify_on, update_on, is_active) ${SERIES} ` +
        `SELECT ${kotId}, ?, ? + i * ?, '2025-26', 105, 'DINE IN', i, CASE WHEN i % 10 = 0 THEN '' ELSE 'S' || i END, CASE WHEN i % 10 = 0 THEN '' ELSE '2025-26/' || i END, 3, 6, 3 * (2000 + 50 * (i % 60)), ` +
        `'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), CASE WHEN i % 9 = 0 THEN 'U1' ELSE 'W' || (i % 9) END, CASE WHEN i % 9 = 0 THEN '' ELSE 'WAITER ' || (i % 9) END, ` +
        `CASE WHEN i % 10 = 0 THEN 0 ELSE 10 END, CASE WHEN i % 500 = 0 THEN 'wrong table' ELSE '' END, ? + i * ?, CASE WHEN i % 500 = 0 THEN ? + i * ? + 3600000 ELSE 0 END, 0, CASE WHEN i % 500 = 0 THEN 'N' ELSE 'Y' END FROM n`,
      values: [TICKETS, CID, YEAR_START, tStep, YEAR_START, tStep, YEAR_START, tStep],
    },
    {
      query:
        `INSERT INTO restro_kot_items (id, cid, kot_master_id, kot_sl_no, table_id, table_name, item_id, price_id, item_name, qnty_billed, unit, price, amount, is_billed, is_active) ${SERIES}${THREE} ` +
        `SELECT 'K' || i || '-' || k, ?, ${kotId}, i, 'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), 'I' || (((i * 7 + k * 13) % 300) + 1), ${kotLine}, 'ITEM', 2, 'PCS', 1000, 2000, ` +
        `CASE WHEN i % 10 = 0 THEN '' ELSE 'Y' END, CASE WHEN (i + k) % 101 = 0 THEN 'N' ELSE 'Y' END FROM n, j`,
      values: [TICKETS, CID],
    },
    {
      query:
        `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_type_name, io_type, sl_no, fy, vch_no, long_date, str_date, ledger_name, table_id, table_name, grand_total, is_active) ${SERIES} ` +
        `SELECT 'S' || i, ?, 'S' || i, CASE WHEN i <= ? THEN 1 WHEN i % 10 < 8 THEN 3 WHEN i % 2 = 0 THEN 11 ELSE 12 END, ` +
        `CASE WHEN i <= ? THEN 105 WHEN i % 10 < 8 THEN 107 WHEN i % 2 = 0 THEN 115 ELSE 116 END, 'TYPE', CASE WHEN i <= ? THEN 'O' WHEN i % 10 < 8 THEN 'I' WHEN i % 2 = 0 THEN 'I' ELSE 'O' END, ` +
        `i, '2025-26', '2025-26/' || i, ? + ((i * 7919) % ?) * ?, '', 'CUSTOMER', 'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), 6000, CASE WHEN i % 700 = 0 THEN 'N' ELSE 'Y' END FROM n`,
      values: [SALES + OTHERS, CID, SALES, SALES, SALES, YEAR_START, SALES + OTHERS, vStep],
    },
    {
      query:
        `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, item_variant, unit, qnty_billed, qnty_shipped, item_total_excl, item_total_incl, is_active) ${SERIES}${THREE} ` +
        `SELECT 'S' || i || '-' || k, ?, 'S' || i, 'O', 'I' || (((i * 11 + k * 17) % 300) + 1), ${vchLine}, 'ITEM ' || (((i * 11 + k * 17) % 300) + 1), 'PRIMARY', 'PCS', 2, 2, 2000, 2100, ` +
        `CASE WHEN (i + k) % 97 = 0 THEN 'N' ELSE 'Y' END FROM n, j`,
      values: [SALES + OTHERS, CID],
    },
  ];
}

const month: Period = [YEAR_START + 270 * DAY, YEAR_START + 300 * DAY - 1];
const year: Period = [YEAR_START, YEAR_START + 366 * DAY];

type Read = (p: Period) => Promise<unknown[]>;

/**
 * What a windowed list reads before its page shows rows and footer: the
 * aggregate and the first window. Answers as many rows as the whole list
 * holds (the aggregate's count), to be checked against the former read.
 */
async function firstWindow<Row>(source: ListWindowSource<Row, unknown>): Promise<unknown[]> {
  const [{ count }] = await Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
  return new Array<unknown>(count);
}
/** Each page's read now, and the read it replaced. */
const READS: [string, Read, Read][] = [
  ['KOT Datewise', (p) => firstWindow(kot.kotHistorySource(p)), former.listKotsInPeriod],
  ['Invoiced KOTs', (p) => firstWindow(kot.invoicedKotSource(p)), former.listInvoicedKots],
  ['Pending KOTs', (p) => firstWindow(kot.pendingKotSource(p)), former.listPendingKots],
  ['Deleted KOTs', (p) => firstWindow(kot.deletedKotSource(p)), former.listDeletedKots],
  ['Table KOT list', (p) => firstWindow(kot.tableKotSource('T7', p)), (p) => former.listTableKots('T7', p)],
  ['Waiter KOT list', (p) => firstWindow(kot.waiterKotSource('W3', p)), (p) => former.listWaiterKots('W3', p)],
  ['Item KOT lines', (p) => firstWindow(kot.itemKotLineSource('I5', p)), (p) => former.listItemKotLines('I5', p)],
  ['KOT Table Summary', kot.summariseKotsByTable, former.summariseKotsByTable],
  ['KOT Waiter Summary', kot.summariseKotsByWaiter, former.summariseKotsByWaiter],
  ['KOT Item Summary', (p) => kot.summariseKotItems(p, true), (p) => former.summariseKotItems(p, true)],
  ['KOT Item Summary (items)', (p) => kot.summariseKotItems(p, false), (p) => former.summariseKotItems(p, false)],
  ['Waiter Item Sales', (p) => kot.summariseWaiterKotItems('W3', p, true), (p) => former.summariseWaiterKotItems('W3', p, true)],
  ['Sale Item Summary', (p) => vch.itemSummaryByGroup(1, p, false), (p) => former.itemSummaryByGroup(1, p, false)],
  ['Sale Item Summary (variants)', (p) => vch.itemSummaryByGroup(1, p, true), (p) => former.itemSummaryByGroup(1, p, true)],
  ['Sale Category Summary', (p) => vch.categorySummaryByGroup(1, p), (p) => former.categorySummaryByGroup(1, p)],
  ['Stock IO all items', readStockIoSummary, readStockIoSummary],
  ['Stock IO one item', async (p) => (await readItemStockIo('I5', p)).movements, async (p) => (await readItemStockIo('I5', p)).movements],
  ['Closing stock', () => listStockRows(), () => listStockRows()],
];

/** The median time of `runs` runs, the bytes of one, and its row count. */
async function measure(read: () => Promise<unknown[]>, runs = RUNS): Promise<[number, number, number]> {
  const times: number[] = [];
  let bytes = 0;
  let rows = 0;
  for (let i = 0; i < runs; ++i) {
    counting.bytes = 0;
    const start = performance.now();
    rows = (await read()).length;
    times.push(performance.now() - start);
    bytes = counting.bytes;
  }
  return [times.sort((a, b) => a - b)[Math.floor(times.length / 2)], bytes, rows];
}

const ms = (n: number) => `${n.toFixed(1).padStart(7)} ms`;
const size = (n: number) => (n >= 1e6 ? `${(n / 1e6).toFixed(1)} MB` : `${(n / 1e3).toFixed(1)} kB`).padStart(9);

it('prints each report read beside the one it replaced, for a month and the year', async () => {
  setTransport(counting);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  signInAs(CID);
  expect(await ensureCompanySchema()).toEqual({ ok: true });
  const db = (await openCompanyDb())!;
  const start = performance.now();
  await db.batch(seedStatements());
  const seeded = performance.now() - start;

  const lines = [
    `report reads on a year (${TICKETS} tickets, ${SALES + OTHERS} vouchers, 3 lines each; seeded in ${(seeded / 1000).toFixed(1)} s); medians of ${RUNS}`,
    `${'page'.padEnd(30)}${'rows'.padStart(7)} | ${'month now'.padStart(10)} ${'bytes'.padStart(9)} ${'before'.padStart(10)} ${'bytes'.padStart(9)} | ${'year now'.padStart(10)} ${'bytes'.padStart(9)} ${'before'.padStart(10)} ${'bytes'.padStart(9)}`,
  ];
  for (const [name, now, before] of READS) {
    const [mn, mnb, rows] = await measure(() => now(month));
    const [mb, mbb, rowsBefore] = await measure(() => before(month));
    expect(rows, name).toBe(rowsBefore);
    const [yn, ynb] = await measure(() => now(year));
    const [yb, ybb] = await measure(() => before(year));
    lines.push(`${name.padEnd(30)}${String(rows).padStart(7)} | ${ms(mn)} ${size(mnb)} ${ms(mb)} ${size(mbb)} | ${ms(yn)} ${size(ynb)} ${ms(yb)} ${size(ybb)}`);
  }
  console.info(lines.join('\n'));
});
