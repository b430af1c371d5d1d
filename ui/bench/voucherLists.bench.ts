// Sale Datewise and Receipt on Sales on a busy year: 95,000 sales (every one
// of the header's columns filled, as the writers fill them) and 5,000 other
// vouchers. Prints, for a month and the year, what the page reads before it
// shows rows and footer, and the bytes that cross the bridge: the whole-list
// read it replaced (every column of every voucher, footer summed in the page)
// beside the windowed reading (one aggregate read and the first window), and
// one window read far down the list; then, in the real window, each page
// from VIEW pressed to its rows and footer shown. Prints medians; checks
// results only.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge \
//     npx vitest run --config bench/vitest.bench.config.ts bench/voucherLists.bench.ts

import { afterAll, expect, it, vi } from 'vitest';
import { openCompanyDb } from '../db';
import { RestroVchMasterDef } from '../db/tables';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';
import type { Period } from '../frame/period';
import { setTransport } from '../platform/invoke';
import { salesReceiptSource, voucherListSource } from '../reports/voucherReports';
import { OrderWindow } from '../kot/testing/orderWindow';
import { BridgeTransport } from '../testing/bridgeTransport';
import { CountingTransport } from './countingTransport';
import { stopDisplay } from '../testing/e2e';

const SALES = 95_000;
const OTHERS = 5_000;
const RUNS = Number(process.env.PW_BENCH_RUNS ?? 5);
const DAY = 86_400_000;
const YEAR_START = new Date(2025, 3, 1).getTime();
const STEP = Math.floor((365 * DAY) / (SALES + OTHERS));
const CID = `VLBENCH${Date.now()}`;

const bridge = new BridgeTransport();
const counting = new CountingTransport(bridge);
afterAll(() => bridge.close());

const OLD_LIST =
  "SELECT * FROM restro_vch_master WHERE vch_group = ? and (long_date >= ? and long_date <= ?) and is_active = ? ORDER BY long_date desc, sl_no desc";

/** Every column filled: numbers from the serial, texts of a typical length. */
function seedStatement(cid = CID): { query: string; values: unknown[] } {
  const fixed: Record<string, string> = {
    id: "'S' || i",
    cid: '?',
    pid: "'S' || i",
    vch_group: 'CASE WHEN i % 20 = 0 THEN 3 ELSE 1 END',
    vch_type: 'CASE WHEN i % 20 = 0 THEN 107 WHEN i % 7 = 0 THEN 102 ELSE 105 END',
    sl_no: 'i',
    vch_no: "'2025-26/' || i",
    long_date: '? + i * ?',
    ledger_name: "'CUSTOMER ' || (i % 300)",
    table_name: "'TABLE ' || (i % 20 + 1)",
    grand_total: '10000 + (i * 3737) % 90000',
    rcpt_cash: '(10000 + (i * 3737) % 90000) / 2',
    rcpt_bank: '(10000 + (i * 3737) % 90000) / 4',
    rcpt_total: '(10000 + (i * 3737) % 90000)',
    is_active: "CASE WHEN i % 700 = 0 THEN 'N' ELSE 'Y' END",
  };
  const columns = RestroVchMasterDef.columns;
  const values = columns.map((c) => fixed[c.name] ?? (c.type === 'TEXT' ? `'${c.name.toUpperCase().slice(0, 12)} ' || (i % 97)` : '(i % 1000)'));
  return {
    query: `INSERT INTO restro_vch_master (${columns.map((c) => c.name).join(', ')}) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT ${values.join(', ')} FROM n`,
    values: [SALES + OTHERS, cid, YEAR_START, STEP],
  };
}

async function median(run: () => Promise<unknown>, runs = RUNS): Promise<[number, number]> {
  const times: number[] = [];
  let bytes = 0;
  for (let i = 0; i < runs; ++i) {
    counting.bytes = 0;
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
    bytes = counting.bytes;
  }
  return [times.sort((a, b) => a - b)[Math.floor(times.length / 2)], bytes];
}

/** The earlier page: every voucher, then its footer summed over them. */
async function oldPage(period: Period): Promise<number> {
  const db = (await openCompanyDb())!;
  const rows = await db.select<Record<string, number>>(OLD_LIST, [1, ...period, 'Y']);
  let total = 0;
  for (const r of rows) total += Number(r.grand_total) - Number(r.rcpt_total);
  expect(Number.isFinite(total)).toBe(true);
  return rows.length;
}

/** The windowed page before its first frame: the aggregate and the first window. */
async function firstReading<Row>(source: ListWindowSource<Row, unknown>): Promise<number> {
  const [{ count }] = await Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
  return count;
}

const fmt = ([ms, bytes]: [number, number]) => `${ms.toFixed(1).padStart(9)} ms ${(bytes / 1e6).toFixed(2).padStart(8)} MB`;

it('prints Sale Datewise and Receipt on Sales, whole-list reads beside windowed ones, for a month and the year', async () => {
  setTransport(counting);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  signInAs(CID);
  expect(await ensureCompanySchema()).toEqual({ ok: true });
  const db = (await openCompanyDb())!;
  const seed = seedStatement();
  await db.execute(seed.query, seed.values as never);

  const month: Period = [YEAR_START + 180 * DAY, YEAR_START + 210 * DAY - 1];
  const year: Period = [YEAR_START, YEAR_START + 366 * DAY];
  const lines = [`Sale Datewise and Receipt on Sales: ${SALES + OTHERS} vouchers (${RestroVchMasterDef.columns.length} columns each), medians of ${RUNS} (the whole-list year read: one run)`];
  for (const [name, period] of [['month', month], ['year', year]] as const) {
    const count = await oldPage(period);
    const old = await median(() => oldPage(period), name === 'year' ? 1 : RUNS);
    const history = await median(() => firstReading(voucherListSource(1, period)));
    const receipts = await median(() => firstReading(salesReceiptSource(period)));
    const far = await median(() => voucherListSource(1, period).rows(Math.floor(count * 0.9), CHUNK_ROWS));
    const searched = await median(() => firstReading(voucherListSource(1, period, 'customer 17')));
    expect(await firstReading(voucherListSource(1, period))).toBe(count);
    lines.push(
      `  ${name} (${count} sales)`,
      `    whole-list read (SELECT *), both pages        ${fmt(old)}`,
      `    Sale Datewise: totals + first window          ${fmt(history)}`,
      `    Receipt on Sales: totals + first window       ${fmt(receipts)}`,
      `    a window at 90 % of the list                  ${fmt(far)}`,
      `    Sale Datewise searched: totals + first window ${fmt(searched)}`,
    );
  }
  console.info(lines.join('\n'));
});

it('prints Sale Datewise and Receipt on Sales in the real window, VIEW to rows and footer, for a month and the year', async () => {
  const company = `VLWIN${Date.now()}`;
  const window = await OrderWindow.start(company);
  try {
    const seed = seedStatement(company);
    await window.sql(seed.query, seed.values);
    const lines = ['Sale Datewise and Receipt on Sales in the window, VIEW pressed -> rows and footer shown:'];
    for (const [route, page, footer] of [
      ['/vch/s/datewise', 'SalesHistoryPage', 'VOUCHER TOTAL'],
      ['/vch/s/rcpts', 'SalesReceiptsPage', 'BILLED TOTAL'],
    ]) {
      await window.app.open(route);
      await window.app.waitFor(`[data-page="${page}"]`);
      for (const [name, [from, to]] of [
        ['month', [YEAR_START + 180 * DAY, YEAR_START + 210 * DAY - 1]],
        ['year', [YEAR_START, YEAR_START + 365 * DAY]],
      ] as const) {
        const [a, b] = [from, to].map((t) => new Date(t).toLocaleDateString('sv'));
        const dayEnd = new Date(from).setHours(23, 59, 59, 999);
        const count = async (p: [number, number]) =>
          Number((await window.rows("SELECT COUNT(*) AS n FROM restro_vch_master WHERE vch_group = 1 AND is_active = 'Y' AND long_date >= ? AND long_date <= ?", [p[0], p[1]]))[0].n);
        const wants = [await count([from, new Date(to).setHours(23, 59, 59, 999)]), await count([from, dayEnd])];
        const times: number[] = [];
        for (let run = 0; run <= RUNS; ++run) {
          // Another period first, so that VIEW reads anew.
          const [c, d] = run % 2 === 0 ? [a, b] : [a, a];
          const want = wants[run % 2];
          const ms = await window.app.executeAsyncScript<number>(
            `const [page, footer, from, to, want, done] = arguments;
             const [x, y] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
             const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
             for (const [input, value] of [[x, from], [y, to]]) { set.call(input, value); input.dispatchEvent(new Event('input', { bubbles: true })); }
             const root = document.querySelector('[data-page="' + page + '"]');
             const start = performance.now();
             [...document.querySelectorAll('.pw-period-toolbar button')].find((e) => e.textContent.includes('VIEW')).click();
             const check = () => {
               const row = root.querySelector('.pw-grid-body .pw-grid-row');
               const chip = root.querySelector('.pw-report-footer .pw-amount-chip');
               const first = root.querySelector('.pw-report-footer .pw-stat');
               const counted = Number(root.querySelector('.pw-grid')?.getAttribute('aria-rowcount')) === want + 1 && first && first.textContent.endsWith(':' + want);
               if (counted && row && !row.classList.contains('pw-grid-pending') && chip && chip.textContent.includes(footer)) { observer.disconnect(); done(performance.now() - start); }
             };
             const observer = new MutationObserver(check);
             observer.observe(root, { childList: true, subtree: true, characterData: true, attributes: true });
             setTimeout(check, 0);`,
            [page, footer, c, d, want],
          );
          if (run % 2 === 0 && run > 0) times.push(ms);
        }
        times.sort((x, y) => x - y);
        lines.push(`  ${page.padEnd(18)} ${name.padEnd(6)} (${wants[0]} sales) median ${times[Math.floor(times.length / 2)].toFixed(0)} ms, max ${times.at(-1)!.toFixed(0)} ms of ${times.length}`);
      }
    }
    console.info(lines.join('\n'));
  } finally {
    await window.app.close();
    await stopDisplay();
  }
});
