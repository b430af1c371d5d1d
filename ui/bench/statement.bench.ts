// Speed of the ledger statement on a busy year's books: 100,000 posting
// rows, 40,000 of them on the ledger shown, 5,000 of those in each of the
// last eight months. Prints medians; checks results only.
//
//   - on a busy year's company file (yearFile.ts: about 1.17 million posting
//     rows, 100,000 tickets), through the headless bridge: the ledger lists, the statement
//     of the busiest ledgers, the ticket number, the floor's counters and the
//     four writes (ticket save, conversion to invoice, settlement, deletion),
//     first as the file stood before the books' indexes (with the reads as
//     they were) and then with them;
//   - the statement's first reading (its totals and first window) alone through the headless bridge (the same SQL
//     service), for one month and for the full year;
//   - in the real window, from the statement page opened (and from the period
//     changed with VIEW) to its rows drawn.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/statement.bench.ts

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it, vi } from 'vitest';
import { listLedgerBalances } from '../accounts/ledgers';
import { statementSource } from '../accounts/statement';
import { openCompanyDb, type DatabaseHandle } from '../db';
import { financialYearOf, todayRange } from '../db/formats';
import { INDEXES } from '../db/indexes';
import { DefaultLedgerIds } from '../db/seeds';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { Period } from '../frame/period';
import { dashboardStats } from '../kot/dashboard';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { insertKot } from '../kot/kotWriters';
import { nextKotNumber } from '../kot/numbering';
import { blankKot, blankKotItem, type TableRecord } from '../kot/records';
import { getTable } from '../kot/tables';
import { deleteVoucher } from '../vouchers/voucherDeletion';
import { changeBank, changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { settleBill } from '../vouchers/settleBill';
import { createVoucherContext } from '../vouchers/voucherContext';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { stopDisplay } from '../testing/e2e';
import { BUSY_YEAR, seedYearFile } from './yearFile';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 7);
const MONTHS = 8;
const PER_MONTH = 5000;
const OTHER_ROWS = 60000;
const CHUNK = 400;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (ms: number) => `${ms.toFixed(1)} ms`;
const line = (what: string, times: number[]) => console.log(`${what}: median ${fixed(median(times))} of ${times.length} runs [${times.map(fixed).join(', ')}]`);

/** [first, last] millisecond of the month `back` months before the current one. */
function monthBack(back: number): Period {
  const now = new Date();
  return [new Date(now.getFullYear(), now.getMonth() - back, 1).getTime(), new Date(now.getFullYear(), now.getMonth() - back + 1, 1).getTime() - 1];
}

const POSTING = '(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)';

/** The posting rows as parameter lists: L1 gets 5,000 per month, L2 the rest spread over the same months. */
function postingRows(company: string): (string | number)[][] {
  const rows: (string | number)[][] = [];
  const add = (id: string, ledger: string, when: number, debit: number, credit: number) =>
    rows.push([id, company, ledger, when, debit, credit, `PARTICULARS ${id}`, 'PAYMENT', `2025-26/${rows.length + 1}`, 'Y']);
  for (let m = 0; m < MONTHS; ++m) {
    const [start, end] = monthBack(m);
    const step = Math.floor((end - start) / PER_MONTH);
    for (let k = 0; k < PER_MONTH; ++k) add(`P1-${m}-${k}`, 'L1', start + k * step, k % 2 ? 0 : 10000 + k, k % 2 ? 5000 + k : 0);
  }
  const [first] = monthBack(MONTHS - 1);
  const span = Date.now() - first;
  for (let k = 0; k < OTHER_ROWS; ++k) add(`P2-${k}`, 'L2', first + Math.floor((k * span) / OTHER_ROWS), k % 3 ? 0 : 700, k % 3 ? 350 : 0);
  return rows;
}

const INSERT_HEAD = 'INSERT INTO app_ledger_account (id, cid, ledger_id, long_date, debit, credit, particulars, vch_type, vch_no, is_active) VALUES ';

async function seed(run: (query: string, values: (string | number)[]) => Promise<void>, company: string): Promise<void> {
  for (const [id, name, group] of [['L1', 'BUSY LEDGER', 5], ['L2', 'OTHER LEDGER', 16]] as const)
    await run("INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, is_active) VALUES (?, ?, ?, ?, 'Y')", [id, company, name, group]);
  const rows = postingRows(company);
  for (let i = 0; i < rows.length; i += CHUNK) {
    const chunk = rows.slice(i, i + CHUNK);
    await run(INSERT_HEAD + chunk.map(() => POSTING).join(', '), chunk.flat());
  }
}

const year: Period = [monthBack(MONTHS - 1)[0], monthBack(0)[1]];

describe('ledger statement', () => {
  const bridge = new BridgeTransport();
  afterAll(() => bridge.close());

  it('builds alone, for a month and for the year', async () => {
    setTransport(bridge);
    const quiet = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const company = `STMT${Date.now()}`;
    signInAs(company);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const db = (await openCompanyDb())!;
    await seed(async (query, values) => void (await db.execute(query, values)), company);

    const time = async (period: Period, rows: number) => {
      const times: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const start = performance.now();
        const source = statementSource('L1', period);
        const [{ count }, first] = await Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
        if (run > 0) times.push(performance.now() - start);
        expect(count).toBe(rows + 1);
        expect(first).toHaveLength(Math.min(CHUNK_ROWS, rows + 1));
      }
      return times;
    };
    const month = await time(monthBack(0), PER_MONTH);
    const whole = await time(year, MONTHS * PER_MONTH);
    quiet.mockRestore();
    line(`statement totals and first window, one month (${PER_MONTH} of 40,000 rows on the ledger, 100,000 in all)`, month);
    line(`statement totals and first window, full year (${MONTHS * PER_MONTH} rows)`, whole);
  });

  it('draws the statement page in the real window', async () => {
    const company = `STMW${Date.now()}`;
    const window = await OrderWindow.start(company);
    try {
      await seed((query, values) => window.sql(query, values), company);
      // The grid draws only the rows in sight; its row count (less the header row) is the statement's.
      const rowCount = 'return Number(document.querySelector("[data-page=LedgerStatementPage] .pw-grid").getAttribute("aria-rowcount")) - 1';

      // From a client-side move to the page until the opening row and the month's rows are drawn.
      const open = async (): Promise<number> => {
        await window.app.open('/lezr/0/list');
        await window.app.waitFor('[data-page="LedgerListPage"]');
        return window.app.executeAsyncScript<number>(
          `const [want, done] = arguments;
           const start = performance.now();
           history.pushState({ idx: 1, key: 'bench' }, '', '/lezr/L1/stmtt');
           dispatchEvent(new PopStateEvent('popstate', { state: history.state }));
           const check = () => {
             const grid = document.querySelector('[data-page="LedgerStatementPage"] .pw-grid');
             if (grid && Number(grid.getAttribute('aria-rowcount')) === want + 1 && grid.querySelector('.pw-grid-body .pw-grid-row:not(.pw-grid-pending)')) { observer.disconnect(); done(performance.now() - start); }
           };
           const observer = new MutationObserver(check);
           observer.observe(document.body, { childList: true, subtree: true, attributes: true });
           check();`,
          [PER_MONTH + 1],
        );
      };

      // From VIEW pressed with a month typed in until that month's rows are drawn.
      const change = async (back: number): Promise<number> => {
        const [from, to] = monthBack(back).map((t) => new Date(t).toLocaleDateString('sv'));
        return window.app.executeAsyncScript<number>(
          `const [from, to, want, done] = arguments;
           const [a, b] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
           const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
           for (const [input, value] of [[a, from], [b, to]]) { set.call(input, value); input.dispatchEvent(new Event('input', { bubbles: true })); }
           const before = document.querySelectorAll('[data-page="LedgerStatementPage"] .pw-grid-body .pw-grid-row')[1]?.textContent;
           const start = performance.now();
           [...document.querySelectorAll('.pw-period-toolbar button')].find((e) => e.textContent.includes('VIEW')).click();
           const check = () => {
             const grid = document.querySelector('[data-page="LedgerStatementPage"] .pw-grid');
             const rows = document.querySelectorAll('[data-page="LedgerStatementPage"] .pw-grid-body .pw-grid-row');
             if (Number(grid?.getAttribute('aria-rowcount')) === want + 1 && rows[1] && !rows[1].classList.contains('pw-grid-pending') && rows[1].textContent !== before) { observer.disconnect(); done(performance.now() - start); }
           };
           const observer = new MutationObserver(check);
           observer.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });`,
          [from, to, PER_MONTH + 1],
        );
      };

      const opened: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const ms = await open();
        if (run > 0) opened.push(ms);
      }
      expect(await window.app.executeScript<number>(rowCount)).toBe(PER_MONTH + 1);
      const changed: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const ms = await change(1 + (run % 2));
        if (run > 0) changed.push(ms);
        await sleep(50);
      }
      line(`statement page opened -> ${PER_MONTH} rows shown (100,000 postings)`, opened);
      line(`statement period changed (VIEW) -> ${PER_MONTH} rows shown`, changed);
    } finally {
      await window.app.close();
      await stopDisplay();
    }
  });
});

// The books' indexes, and the reads as they were before them.
const BOOKS_INDEXES = new Set([
  'idx_ledger_account_ledger_date',
  'idx_ledger_account_balance',
  'idx_kot_master_year_serial',
  'idx_kot_master_table_status',
  'idx_kot_master_status_date',
  'idx_ac_voucher_series',
  'idx_ac_voucher_group_date',
]);
const OLD_LEDGER_LIST = 'SELECT * FROM view_ledger_list';
const OLD_TICKET_COUNTERS =
  'SELECT count(CASE WHEN kot_status = ? THEN 1 END) AS pending_kot_count, coalesce(sum(CASE WHEN kot_status = ? THEN total_amount END), 0) AS pending_kot_value, count(CASE WHEN long_date >= ? THEN 1 END) AS today_kot_all FROM restro_kot_master WHERE is_active = ?';

async function timed(run: () => Promise<unknown>, runs: number): Promise<number[]> {
  const times: number[] = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
  }
  return times;
}

describe("a busy year's file", () => {
  // The year's file is over half a gigabyte: it goes with its home.
  const home = mkdtempSync(path.join(tmpdir(), 'platewise-books-'));
  let bridge: BridgeTransport | null = null;
  afterAll(async () => {
    await bridge?.close();
    rmSync(home, { recursive: true, force: true });
  });

  it('times the ledger lists, statements, ticket number, floor counters and the four writes, before and after the indexes', async () => {
    const facts = await seedYearFile(BUSY_YEAR, home, `YEAR${Date.now()}`);
    bridge = new BridgeTransport({ home });
    setTransport(bridge);
    const quiet = [vi.spyOn(console, 'log').mockImplementation(() => undefined), vi.spyOn(console, 'error').mockImplementation(() => undefined)];
    signInAs(facts.company);
    const db: DatabaseHandle = (await openCompanyDb())!;
    const counts = facts.counts;

    const label = financialYearOf(Date.now());
    const { month, year: whole } = facts;
    const tenLines = facts.dishPriceIds.slice(0, 10).map((price_id, k) => ({
      ...blankKotItem(),
      item_id: price_id.replace(/^P-/, 'I-'),
      price_id,
      item_name: `ITEM ${k + 1}`,
      qnty_billed: 1,
      unit: 'PCS',
      price: 1010 + 10 * k,
      amount: 1010 + 10 * k,
    }));
    // The year's oldest sales, one deleted per run.
    const oldest = await db.select<{ id: string }>("SELECT id FROM restro_vch_master WHERE vch_type = 105 AND is_active = 'Y' ORDER BY long_date LIMIT ?", [4 * RUNS]);
    let table = 0;
    let deleted = 0;
    const settle = async (id: string) => {
      const context = createVoucherContext(id);
      await context.loadData();
      const checked = settledHeader(changeBank(changeCash(openSettlement(context.getState().master), '30'), '40'));
      if ('error' in checked) throw new Error(checked.error);
      expect(await settleBill(context, checked.header, null)).toBe('');
    };

    const measure = async (after: boolean) => {
      const figures = new Map<string, number[]>();
      const put = async (name: string, run: () => Promise<unknown>, runs = RUNS) => figures.set(name, await timed(run, runs));
      await put('Ledgers list', () => (after ? listLedgerBalances() : db.select(OLD_LEDGER_LIST)), 3);
      for (const [name, id] of [['SALES ACCOUNT', DefaultLedgerIds.SALES_AC], ['WALK-IN-CUSTOMER', DefaultLedgerIds.CUSTOMER], ['CASH', DefaultLedgerIds.CASH]] as const) {
        // What the page reads on opening: the totals and the first window.
        const opened = (period: Period) => () => {
          const source = statementSource(id, period);
          return Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
        };
        await put(`statement ${name}, this month`, opened(month), 3);
        await put(`statement ${name}, the year`, opened(whole), 3);
      }
      await put('ticket number', () => nextKotNumber(label));
      await put('floor counters', () => (after ? dashboardStats([]) : db.select(OLD_TICKET_COUNTERS, [0, 0, todayRange()[0], 'Y'])));
      // Each write on its own table: a ten-line ticket, then the table's conversion and its settlement; a year-old sale deleted.
      const saves: number[] = [];
      const conversions: number[] = [];
      const settlements: number[] = [];
      for (let run = 0; run < RUNS; ++run) {
        const tableId = facts.tableIds[table++ % facts.tableIds.length];
        const record = (await getTable(tableId)) as TableRecord;
        saves.push(...(await timed(async () => expect(await insertKot(tenLines, blankKot(), record, 105)).not.toBeNull(), 1)));
        let voucher = '';
        conversions.push(...(await timed(async () => (voucher = (await invoiceTable(tableId, 105))!.id), 1)));
        settlements.push(...(await timed(() => settle(voucher), 1)));
      }
      figures.set('ticket save (ten lines)', saves);
      figures.set('conversion to invoice', conversions);
      figures.set('settlement', settlements);
      await put('voucher deletion', async () => expect(await deleteVoucher({ id: oldest[deleted++].id })).toBe(1));
      return figures;
    };

    for (const i of INDEXES) if (BOOKS_INDEXES.has(i.name)) await db.execute(`DROP INDEX IF EXISTS ${i.name}`);
    const before = await measure(false);
    const start = performance.now();
    for (const i of INDEXES) await db.execute(i.sql);
    const indexed = performance.now() - start;
    const after = await measure(true);
    for (const q of quiet) q.mockRestore();

    const cell = (times: number[]) => `${fixed(median(times)).padStart(10)} (max ${fixed(Math.max(...times))})`;
    const lines = [
      `a busy year: ${counts.postings} posting rows, ${counts.tickets} tickets of ${counts.ticket_lines} lines, ${counts.vouchers} vouchers, ${counts.account_vouchers} account vouchers; seeded in ${facts.seedSeconds.toFixed(1)} s, the books' indexes made in ${(indexed / 1000).toFixed(1)} s; medians`,
      `${'read or write'.padEnd(36)} | ${'before'.padStart(26)} | ${'after'.padStart(26)}`,
    ];
    for (const [name, times] of before) lines.push(`${name.padEnd(36)} | ${cell(times).padStart(26)} | ${cell(after.get(name)!).padStart(26)}`);
    console.info(lines.join('\n'));
  }, 900_000);
});
