// Speed of the ledger statement on a busy year's books: 100,000 posting
// rows, 40,000 of them on the ledger shown, 5,000 of those in each of the
// last eight months. Prints medians; checks results only.
//
//   - buildLedgerStatement alone through the headless bridge (the same SQL
//     service), for one month and for the full year;
//   - in the real window, from the statement page opened (and from the period
//     changed with VIEW) to its rows drawn.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/statement.bench.ts

import { afterAll, describe, expect, it, vi } from 'vitest';
import { buildLedgerStatement } from '../accounts/statement';
import { openCompanyDb } from '../db';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { Period } from '../frame/period';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { stopDisplay } from '../testing/e2e';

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
        const built = await buildLedgerStatement('L1', period);
        if (run > 0) times.push(performance.now() - start);
        expect(built).toHaveLength(rows + 1);
      }
      return times;
    };
    const month = await time(monthBack(0), PER_MONTH);
    const whole = await time(year, MONTHS * PER_MONTH);
    quiet.mockRestore();
    line(`buildLedgerStatement, one month (${PER_MONTH} of 40,000 rows on the ledger, 100,000 in all)`, month);
    line(`buildLedgerStatement, full year (${MONTHS * PER_MONTH} rows)`, whole);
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
             if (grid && Number(grid.getAttribute('aria-rowcount')) === want + 1 && grid.querySelector('.pw-grid-body .pw-grid-row')) { observer.disconnect(); done(performance.now() - start); }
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
             if (Number(grid?.getAttribute('aria-rowcount')) === want + 1 && rows[1]?.textContent !== before) { observer.disconnect(); done(performance.now() - start); }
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
