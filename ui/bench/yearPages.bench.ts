// Speed of the pages on a busy restaurant's year, in the real window: the
// company file of yearFile.ts (100,000 tickets, 95,000 sales, about 1.17
// million postings) beside the same kinds of record a hundred times fewer.
// Each page is opened by the interface's own router from an empty content
// area and timed inside the page, frame by frame, from the move to the frame
// that first shows its first data row and its footer figures (or its empty
// text), once that frame's rows and footer have held still a moment; for
// the current month and for the twelve months. Then, on each file, a
// ten-line ticket save, its conversion to an invoice, the bill's
// settlement and a voucher's deletion, each pressed once the window has
// drawn what a person would press it on; and the web
// process's memory before and after a year of Sale Datewise. Prints medians
// and maxima beside the goals; checks nothing and never fails: a page that
// gives no answer within the bound is printed so, and the window is started
// again on the same file.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/yearPages.bench.ts
//
// PW_BENCH_RUNS sets the runs per page (3); PW_BENCH_SMALL_ONLY=1 skips the
// year file (a quick look); PW_BENCH_ONLY=actions times only the four actions
// (no pages, no memory); PW_BENCH_TRACE=1 writes each page's answer to
// standard error as it comes, and after each action the bridge calls, route
// changes and script loads it made, with their times.

import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, it } from 'vitest';
import { isoDate } from '../db/formats';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { stopDisplay } from '../testing/e2e';
import { childrenNamed, memoryOf } from '../testing/processMemory';
import { DefaultLedgerIds } from '../db/seeds';
import { BUSY_YEAR, SMALL_YEAR, seedYearFile, type YearFacts, type YearShape } from './yearFile';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 3);
const ACTIONS_ONLY = process.env.PW_BENCH_ONLY === 'actions';
const TRACE = Boolean(process.env.PW_BENCH_TRACE);
/** A page not shown within this long gives no answer. */
const BOUND_MS = 20_000;
/** How long a page's rows and footer must hold still to count as shown. */
const STILL_MS = 250;
const PAGE_GOAL = 300;

type Timing = number | null; // null: no answer within the bound

interface PageCase {
  name: string;
  path: (f: YearFacts) => string;
  page: string;
  /** The page has no footer of figures. */
  noFooter?: boolean;
}

const PERIOD_PAGES: PageCase[] = [
  { name: 'KOT Datewise', path: () => '/kot/0/list', page: 'KotHistoryPage' },
  { name: 'Pending KOTs', path: () => '/kot/0/pending', page: 'PendingKotPage' },
  { name: 'Invoiced KOTs', path: () => '/kot/0/invoiced', page: 'InvoicedKotPage' },
  { name: 'Deleted KOTs', path: () => '/kot/0/deleted', page: 'DeletedKotPage' },
  { name: 'KOT Item Summary', path: () => '/kot/0/items', page: 'KotItemSummaryPage' },
  { name: 'KOT Item Detail', path: (f) => `/kot/${f.dishPriceIds[0].replace(/^P-/, 'I-')}/${isoDate(f.year[0])}/${isoDate(f.year[1])}/item`, page: 'KotItemDetailPage' },
  { name: 'KOT Table Summary', path: () => '/kot/0/tables', page: 'KotTableSummaryPage' },
  { name: 'KOTs of a table', path: (f) => `/kot/${f.tableIds[1]}/tablekots`, page: 'TableKotListPage' },
  { name: 'KOT Waiter Summary', path: () => '/kot/0/waiters', page: 'KotWaiterSummaryPage' },
  { name: 'KOTs of a waiter', path: (f) => `/kot/${f.waiterIds[1]}/waiterkots`, page: 'WaiterKotListPage' },
  { name: 'Items of a waiter', path: (f) => `/kot/${f.waiterIds[1]}/waiteritems`, page: 'WaiterItemSalesPage' },
  { name: 'Sale Datewise', path: () => '/vch/s/datewise', page: 'SalesHistoryPage' },
  { name: 'Receipt on Sales', path: () => '/vch/s/rcpts', page: 'SalesReceiptsPage' },
  { name: 'Sale Item Summary', path: () => '/vch/s/items', page: 'SalesItemSummaryPage' },
  { name: 'Sale Category Summary', path: () => '/vch/s/cats', page: 'SalesCategorySummaryPage' },
  { name: 'Sales of a table', path: (f) => `/vch/s/${f.tableIds[1]}/tblwise`, page: 'TableSalesPage' },
  { name: 'Purchase Datewise', path: () => '/vch/pu/datewise', page: 'PurchaseHistoryPage' },
  { name: 'Production Datewise', path: () => '/vch/prod/datewise', page: 'ProductionHistoryPage' },
  { name: 'Consumption Datewise', path: () => '/vch/cons/datewise', page: 'ConsumptionHistoryPage' },
  { name: 'Statement, SALES ACCOUNT', path: () => `/lezr/${DefaultLedgerIds.SALES_AC}/stmtt`, page: 'LedgerStatementPage' },
  { name: 'Statement, CASH', path: () => `/lezr/${DefaultLedgerIds.CASH}/stmtt`, page: 'LedgerStatementPage' },
  { name: 'Stock IO, all items', path: () => '/items/0/itemio', page: 'AllItemsStockIoPage' },
  { name: 'Stock IO, one dish', path: (f) => `/items/${f.dishPriceIds[0].replace(/^P-/, 'I-')}/stkio`, page: 'ItemStockIoPage' },
  { name: 'Payments', path: () => '/acvch/0/payment', page: 'PaymentListPage' },
  { name: 'Receipts', path: () => '/acvch/0/receipt', page: 'ReceiptListPage' },
  { name: 'Contras', path: () => '/acvch/0/contra', page: 'ContraListPage' },
  { name: 'Journals', path: () => '/acvch/0/journal', page: 'JournalListPage' },
];

const PLAIN_PAGES: PageCase[] = [
  { name: 'Ledgers list', path: () => '/lezr/0/list', page: 'LedgerListPage' },
  { name: 'Customers list', path: () => '/lezr/0/customers', page: 'CustomerListPage' },
  { name: 'Suppliers list', path: () => '/lezr/0/suppliers', page: 'SupplierListPage' },
  { name: 'Closing stock', path: () => '/items/0/closing', page: 'ClosingStockPage' },
  { name: 'KOT groups of a sale', path: (f) => `/kot/${f.twoTicketSaleId}/kotgrps`, page: 'InvoiceKotGroupsPage', noFooter: true },
];

/** The route with no page: an empty content area inside the frame, where every timed move starts. */
const IDLE = '/bench/idle';

// Moves by the router, as a link does, and watches every frame until the page shows rows (or its
// empty text) and footer figures that then hold still; answers the milliseconds to the first such frame.
const OPEN_AND_WATCH = `
  const [to, page, needFooter, bound, still, done] = arguments;
  const go = (where) => {
    history.pushState({ idx: (history.state && history.state.idx || 0) + 1, key: 'b' + Math.random() }, '', where);
    dispatchEvent(new PopStateEvent('popstate', { state: history.state }));
  };
  const start = performance.now();
  go(to);
  let seen = null;
  let since = null;
  const look = () => {
    const root = document.querySelector('[data-page="' + page + '"]');
    if (!root) return null;
    const row = root.querySelector('.pw-grid-body .pw-grid-row');
    const footer = root.querySelector('.pw-footer-bar');
    const figures = footer ? footer.textContent : '';
    if (needFooter && !/[1-9]/.test(figures) && !root.querySelector('.pw-report-empty')) return null;
    if (row) return 'rows|' + row.textContent + '|' + figures;
    if (root.querySelector('.pw-report-empty')) return 'empty|' + figures;
    return null;
  };
  const frame = () => {
    const now = performance.now();
    const state = look();
    // A state first seen at a frame's start is on the screen once that frame is drawn: at the next one.
    if (state !== seen) { seen = state; since = null; }
    else if (since === null) since = now;
    if (seen !== null && since !== null && now - since >= still) {
      const grid = document.querySelector('[data-page="' + page + '"] .pw-grid');
      return done({ ms: since - start, rows: grid ? Number(grid.getAttribute('aria-rowcount')) - 1 : 0, empty: seen.startsWith('empty') });
    }
    if (now - start > bound) return done({ ms: null, rows: 0, empty: false });
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);`;

const GO = `
  history.pushState({ idx: (history.state && history.state.idx || 0) + 1, key: 'idle' }, '', arguments[0]);
  dispatchEvent(new PopStateEvent('popstate', { state: history.state }));`;

// Sets the shared report period with a page's own toolbar and VIEW.
const SET_PERIOD = `
  const [from, to] = arguments;
  const [a, b] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
  if (!a || !b) return false;
  const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  for (const [input, value] of [[a, from], [b, to]]) { set.call(input, value); input.dispatchEvent(new Event('input', { bubbles: true })); }
  const view = [...document.querySelectorAll('.pw-period-toolbar button')].find((e) => e.textContent.includes('VIEW'));
  view.click();
  return true;`;

/** Whether the process is still there and not merely waiting to be reaped. */
function running(pid: number): boolean {
  try {
    return !readFileSync(`/proc/${pid}/stat`, 'utf8').includes(') Z ');
  } catch {
    return false;
  }
}

/** The window on one company file; started again on the same file when a page gave no answer. */
class YearWindow {
  w!: OrderWindow;
  /** The report period the pages read; set again when the window starts again. */
  private period: [number, number] | null = null;
  /** The web view's processes found still running after their window had closed. */
  leftBehind = 0;
  constructor(
    readonly facts: YearFacts,
    readonly home: string,
  ) {}

  async start(): Promise<void> {
    this.w = await OrderWindow.start(this.facts.company, {}, this.home);
    await this.w.app.setScriptTimeout(BOUND_MS + 10_000);
  }

  /** Closes the window and ends whatever it left running (its web view's processes included). */
  async stop(): Promise<void> {
    const host = this.w.app.pid;
    const helpers = host ? childrenNamed(host, '') : [];
    await this.w.app.close();
    // They end a moment after their host; any still there after two seconds was left behind.
    for (let waited = 0; waited < 2000 && helpers.some(running); waited += 100) await sleep(100);
    for (const pid of helpers) {
      if (!running(pid)) continue;
      ++this.leftBehind;
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // gone meanwhile
      }
    }
  }

  async restart(): Promise<void> {
    await this.stop().catch(() => undefined);
    await this.start();
    if (this.period) await this.setPeriod(this.period);
  }

  webProcess(): number | null {
    const host = this.w.app.pid;
    return host ? (childrenNamed(host, 'WebKitWebProces')[0] ?? null) : null;
  }

  async idle(): Promise<void> {
    await this.w.app.executeScript(GO, [IDLE]);
    await sleep(30);
  }

  /** One timed move to the page; null when it gave no answer (the window is then started again). */
  async open(entry: PageCase): Promise<{ ms: Timing; rows: number; empty: boolean }> {
    try {
      await this.idle();
      const shown = await this.w.app.executeAsyncScript<{ ms: number | null; rows: number; empty: boolean }>(OPEN_AND_WATCH, [
        entry.path(this.facts),
        entry.page,
        !entry.noFooter,
        BOUND_MS,
        STILL_MS,
      ]);
      if (process.env.PW_BENCH_TRACE) process.stderr.write(`${entry.page} ${JSON.stringify(shown)}\n`);
      if (shown.ms === null) await this.restart();
      return shown;
    } catch (error) {
      if (process.env.PW_BENCH_TRACE) process.stderr.write(`${entry.page} failed: ${String(error)}\n`);
      // The page held its thread past the driver's limit, or the window went away.
      await this.restart();
      return { ms: null, rows: 0, empty: false };
    }
  }

  /** The shared report period, set with the toolbar of a page that reads little. */
  async setPeriod(period: [number, number]): Promise<void> {
    const [from, to] = period;
    this.period = period;
    await this.idle();
    await this.w.app.executeScript(GO, [PERIOD_PAGES.find((p) => p.name === 'Journals')!.path(this.facts)]);
    await waitUntil(this, `document.querySelectorAll('.pw-period-toolbar input.pw-date').length === 2`, 'the period toolbar');
    await this.w.app.executeScript(SET_PERIOD, [isoDate(from), isoDate(to)]);
    await sleep(500);
    await this.idle();
  }
}

interface PageFigures {
  times: Timing[];
  rows: number;
  empty: boolean;
}

async function timePages(yw: YearWindow, pages: PageCase[]): Promise<Map<string, PageFigures>> {
  const figures = new Map<string, PageFigures>();
  for (const entry of pages) {
    const times: Timing[] = [];
    let rows = 0;
    let empty = false;
    for (let run = 0; run < RUNS; ++run) {
      const shown = await yw.open(entry);
      times.push(shown.ms);
      rows = Math.max(rows, shown.rows);
      empty = shown.empty;
      // A page that gave no answer is not asked again: the next runs would only wait as long.
      if (shown.ms === null) break;
    }
    figures.set(entry.name, { times, rows, empty });
  }
  return figures;
}

// ---- figures -------------------------------------------------------------------------

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const half = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

/** "median / max ms", or "no answer". */
function summary(times: Timing[] | undefined): { text: string; median: number | null } {
  if (!times || times.length === 0) return { text: 'not measured', median: null };
  if (times.some((t) => t === null)) return { text: `no answer in ${BOUND_MS / 1000} s`, median: null };
  const values = times as number[];
  const m = median(values);
  return { text: `${m.toFixed(0)} / ${Math.max(...values).toFixed(0)} ms`, median: m };
}

const mark = (m: number | null, goal: number) => (m === null ? 'not met' : m <= goal ? 'met' : 'not met');
const cell = (text: string, width: number) => text.padEnd(width);

interface FileFigures {
  label: string;
  facts: YearFacts | null;
  month: Map<string, PageFigures>;
  year: Map<string, PageFigures>;
  plain: Map<string, PageFigures>;
  actions: Map<string, { times: Timing[]; goal: number; note?: string }>;
  memory: string;
  leftBehind: number;
  failure: string;
}

function report(big: FileFigures, small: FileFigures): string {
  const lines: string[] = [];
  const describe = (f: FileFigures) =>
    f.facts
      ? `${f.label}: ${Object.entries(f.facts.counts)
          .map(([k, v]) => `${v.toLocaleString('en-US')} ${k.replaceAll('_', ' ')}`)
          .join(', ')}; seeded in ${f.facts.seedSeconds.toFixed(1)} s`
      : `${f.label}: not seeded (${f.failure})`;
  lines.push(`Pages on a year of a busy restaurant, in the window: press to the frame that draws rows and footer, median / max of up to ${RUNS} runs (goal ${PAGE_GOAL} ms)`);
  lines.push(`  (a maximum includes the page's first opening in the window, which loads its code and draws its kind of page for the first time)`);
  lines.push(`  ${describe(big)}`);
  lines.push(`  ${describe(small)}`);
  if (big.failure && big.facts) lines.push(`  year file stopped early: ${big.failure}`);
  if (small.failure && small.facts) lines.push(`  small file stopped early: ${small.failure}`);
  if (ACTIONS_ONLY) lines.push('  (the four actions only: no pages and no memory timed)');
  const w = [30, 18, 20, 9, 20, 9, 18];
  if (!ACTIONS_ONLY) lines.push(
    '  ' + cell('page', w[0]) + cell('rows month/year', w[1]) + cell('year file: month', w[2]) + cell('', w[3]) + cell('whole year', w[4]) + cell('', w[5]) + cell('small: month', w[6]) + 'whole year',
  );
  const rowsOf = (f: FileFigures, name: string) => {
    const m = f.month.get(name);
    const y = f.year.get(name);
    const one = (p?: PageFigures) => (p ? (p.empty ? 'empty' : String(p.rows)) : '-');
    return `${one(m)}/${one(y)}`;
  };
  for (const entry of ACTIONS_ONLY ? [] : PERIOD_PAGES) {
    const bm = summary(big.month.get(entry.name)?.times);
    const by = summary(big.year.get(entry.name)?.times);
    const sm = summary(small.month.get(entry.name)?.times);
    const sy = summary(small.year.get(entry.name)?.times);
    lines.push(
      '  ' + cell(entry.name, w[0]) + cell(rowsOf(big, entry.name), w[1]) + cell(bm.text, w[2]) + cell(mark(bm.median, PAGE_GOAL), w[3]) + cell(by.text, w[4]) + cell(mark(by.median, PAGE_GOAL), w[5]) + cell(sm.text, w[6]) + sy.text,
    );
  }
  for (const entry of ACTIONS_ONLY ? [] : PLAIN_PAGES) {
    const b = summary(big.plain.get(entry.name)?.times);
    const s = summary(small.plain.get(entry.name)?.times);
    const rows = big.plain.get(entry.name)?.rows ?? 0;
    lines.push('  ' + cell(entry.name + ' (no period)', w[0]) + cell(String(rows), w[1]) + cell(b.text, w[2]) + cell(mark(b.median, PAGE_GOAL), w[3]) + cell('', w[4]) + cell('', w[5]) + cell(s.text, w[6]));
  }
  lines.push('  actions on the file, pressed in the window once it has drawn what is pressed, to the frame that draws the result (median / max):');
  for (const [name, a] of big.actions) {
    const b = summary(a.times);
    const s = summary(small.actions.get(name)?.times);
    lines.push(`    ${cell(name, 58)}${cell(b.text, 18)}goal ${a.goal} ms: ${mark(b.median, a.goal).padEnd(8)} small file: ${s.text}${a.note ? `  (${a.note})` : ''}`);
  }
  if (!ACTIONS_ONLY) {
    lines.push(`  memory, a year of Sale Datewise opened: ${big.memory}`);
    lines.push(`  the same on the small file: ${small.memory}`);
  }
  lines.push(`  web view processes still running after their window closed (ended here): year file ${big.leftBehind}, small file ${small.leftBehind}`);
  return lines.join('\n');
}

// ---- actions on the file ---------------------------------------------------------------

/** Milliseconds from pressing `press` (a script that clicks and answers true) until the frame that draws `shown` (a script expression) holding. */
async function pressUntil(yw: YearWindow, press: string, shown: string): Promise<Timing> {
  const answer = await yw.w.app.executeAsyncScript<number | null>(
    `const [bound, done] = arguments;
     const shown = () => { ${shown} };
     const start = performance.now();
     if (window.__pwTrace) { window.__pwTrace.click = start; window.__pwTrace.events = []; }
     const pressed = (() => { ${press} })();
     if (!pressed) return done(null);
     // Shown at the start of one frame, and so on the screen at the start of the next.
     let held = false;
     const frame = () => {
       const now = performance.now();
       if (shown()) {
         if (held) return done(now - start);
         held = true;
       } else held = false;
       if (now - start > bound) return done(null);
       requestAnimationFrame(frame);
     };
     frame();`,
    [BOUND_MS],
  );
  return answer;
}

/** Until the window has drawn a few frames in a row at its display's pace: what was last shown is on the screen. */
async function drawn(yw: YearWindow): Promise<void> {
  await yw.w.app.executeAsyncScript(
    `const done = arguments[0];
     const end = performance.now() + 3000;
     let last = performance.now(), steady = 0;
     const frame = () => {
       const now = performance.now();
       steady = now - last < 25 ? steady + 1 : 0;
       last = now;
       if (steady >= 4 || now > end) return done(true);
       requestAnimationFrame(frame);
     };
     requestAnimationFrame(frame);`,
  );
}

async function waitUntil(yw: YearWindow, condition: string, what: string, ms = 15_000): Promise<void> {
  const end = Date.now() + ms;
  while (!(await yw.w.app.executeScript<boolean>(`return Boolean(${condition})`))) {
    if (Date.now() > end) throw new Error(`${what} did not show`);
    await sleep(30);
  }
}

const SALES_PAGE = '[data-page="SalesVoucherPage"]';

// Records, from the last click on, every bridge call (its command, the start of its SQL and its time),
// every route change and every script the page loaded; installed once per window.
const TRACE_INSTALL = `
  if (window.__pwTrace) return;
  const trace = (window.__pwTrace = { click: 0, events: [] });
  const note = (at, ms, what) => trace.events.push({ at, ms, what });
  document.addEventListener('click', () => { trace.click = performance.now(); trace.events = []; }, true);
  let lastFrame = performance.now();
  const frame = () => {
    const now = performance.now();
    if (now - lastFrame > 24) note(lastFrame, now - lastFrame, 'no frame');
    lastFrame = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const fetchOf = window.fetch;
  window.fetch = function (input, init) {
    const url = String(input instanceof Request ? input.url : input);
    const at = url.indexOf('/ipc/');
    if (at < 0) return fetchOf.call(this, input, init);
    let what = decodeURIComponent(url.slice(at + 5));
    try {
      const body = JSON.parse(init.body);
      if (body.query) what += ' ' + body.query.replace(/\\s+/g, ' ').slice(0, 110);
      if (body.statements) what += ' x' + body.statements.length + ' ' + body.statements.slice(0, 3).map((s) => s.query.slice(0, 40)).join(' | ');
    } catch {}
    const start = performance.now();
    const answer = fetchOf.call(this, input, init);
    answer.then(() => note(start, performance.now() - start, what), () => note(start, performance.now() - start, what + ' (failed)'));
    return answer;
  };
  for (const key of ['pushState', 'replaceState']) {
    const original = history[key];
    history[key] = function (...args) { note(performance.now(), 0, key + ' ' + args[2]); return original.apply(this, args); };
  }
  addEventListener('popstate', () => note(performance.now(), 0, 'popstate ' + location.pathname), true);
  let shown = '';
  new MutationObserver((m) => {
    note(performance.now(), 0, 'dom ' + m.length + ' ' + m.slice(0, 3).map((r) => r.target.className || r.target.nodeName).join('|'));
    const pages = [...document.querySelectorAll('[data-page], [data-dialog]')].map((e) => e.dataset.page || e.dataset.dialog).join(',');
    if (pages !== shown) { shown = pages; note(performance.now(), 0, 'shows ' + pages); }
  }).observe(document.body, { childList: true, subtree: true });
  new PerformanceObserver((list) => { for (const e of list.getEntries()) if (/\\.js|\\.css/.test(e.name)) note(e.startTime, e.duration, 'load ' + e.name.replace(/^.*\\//, '')); }).observe({ type: 'resource' });`;

async function traceStart(yw: YearWindow): Promise<void> {
  if (!TRACE) return;
  await yw.w.app.executeScript(TRACE_INSTALL);
  if (!(await yw.w.app.executeScript<boolean>('return Boolean(window.__pwTrace)'))) process.stderr.write('trace: not installed\n');
}

async function traceDump(yw: YearWindow, action: string, ms: Timing): Promise<void> {
  if (!TRACE) return;
  await sleep(400);
  const t = await yw.w.app.executeScript<{ click: number; events: { at: number; ms: number; what: string }[] } | null>('return window.__pwTrace ?? null');
  if (!t) return void process.stderr.write(`${action}: ${ms} ms (no trace in this window)\n`);
  const lines = [...t.events].sort((a, b) => a.at - b.at).map((e) => `  +${(e.at - t.click).toFixed(1).padStart(7)} ${e.ms.toFixed(1).padStart(6)} ms  ${e.what}`);
  process.stderr.write(`${action}: ${ms === null ? 'no answer' : `${ms.toFixed(1)} ms`}\n${lines.join('\n')}\n`);
}

async function timeActions(yw: YearWindow, f: FileFigures): Promise<void> {
  const facts = yw.facts;
  const table = facts.freeTable.id;
  const saves: Timing[] = [];
  const converts: Timing[] = [];
  const settles: Timing[] = [];
  const deletes: Timing[] = [];
  f.actions.set('ten-line ticket save (SAVE KOT -> back on the floor)', { times: saves, goal: 20 });
  f.actions.set('conversion to invoice (move -> invoice lines and total shown)', { times: converts, goal: 50 });
  f.actions.set('settlement (SAVE -> dialog closed, bill stored)', { times: settles, goal: 50 });
  f.actions.set('voucher deletion (Delete Voucher -> dialog closed)', { times: deletes, goal: 50 });

  await yw.w.app.open('/app/home/01');
  await yw.w.app.waitFor(`.pw-kot-card[data-table="${table}"]`);
  for (let run = 0; run < RUNS; ++run) {
    await yw.w.openOrderWith(table, 10);
    await drawn(yw);
    await traceStart(yw);
    saves.push((await yw.w.pressAndTime('save-kot')).ms);
    await traceDump(yw, 'save', saves.at(-1)!);
    await yw.w.app.waitFor(`[data-page="RestaurantDashboardPage"] .pw-kot-card[data-table="${table}"]`);

    await yw.idle();
    await drawn(yw);
    converts.push(
      await pressUntil(
        yw,
        `history.pushState({ idx: (history.state && history.state.idx || 0) + 1, key: 'inv' }, '', '/kot/${table}/105/invoice');
         dispatchEvent(new PopStateEvent('popstate', { state: history.state })); return true;`,
        `const page = document.querySelector('${SALES_PAGE}');
         return Boolean(page && page.querySelector('.pw-grid-body .pw-grid-row') && /[1-9]/.test(page.querySelector('[data-field="grand_total"]')?.textContent ?? ''));`,
      ),
    );
    await traceDump(yw, 'conversion', converts.at(-1)!);
    await waitUntil(yw, `document.querySelector('${SALES_PAGE} button[name="settle"]')`, 'SETTLE BILL');
    await yw.w.app.executeScript(`document.querySelector('${SALES_PAGE} button[name="settle"]').click()`);
    await waitUntil(yw, `document.querySelector('[data-dialog="SettleBillDialog"] input[name="cash"]')`, 'the settlement dialog');
    await yw.w.app.executeScript(
      `const dialog = document.querySelector('[data-dialog="SettleBillDialog"]');
       const total = dialog.querySelector('[data-field="grand_total"]').textContent.trim();
       const input = dialog.querySelector('input[name="cash"]');
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, total);
       input.dispatchEvent(new Event('input', { bubbles: true }));`,
    );
    await sleep(100);
    await drawn(yw);
    settles.push(
      await pressUntil(
        yw,
        `const b = document.querySelector('[data-dialog="SettleBillDialog"] button[name="save"]'); if (!b || b.disabled) return false; b.click(); return true;`,
        `return !document.querySelector('[data-dialog="SettleBillDialog"]');`,
      ),
    );
    await traceDump(yw, 'settlement', settles.at(-1)!);
    await yw.w.app.open('/app/home/01');
    await yw.w.app.waitFor(`.pw-kot-card[data-table="${table}"]`);
  }

  // Deletions from Sale Datewise of this month, the newest vouchers first (the ones just made).
  await yw.setPeriod(facts.month);
  const history = PERIOD_PAGES.find((p) => p.name === 'Sale Datewise')!;
  for (let run = 0; run < RUNS; ++run) {
    const opened = await yw.open(history);
    if (opened.ms === null) {
      deletes.push(null);
      break;
    }
    await yw.w.app.executeScript(`document.querySelector('[data-page="SalesHistoryPage"] .pw-grid-body .pw-grid-row button[aria-label="Actions"]').click()`);
    await waitUntil(yw, `[...document.querySelectorAll('.pw-menu-label')].find((e) => e.textContent.trim() === 'Delete')`, 'the row menu');
    await yw.w.app.executeScript(`[...document.querySelectorAll('.pw-menu-label')].find((e) => e.textContent.trim() === 'Delete').click()`);
    await waitUntil(yw, `document.querySelector('[data-dialog="DeleteVoucherDialog"] button[name="delete-voucher"]:not([disabled])')`, 'Delete Voucher');
    await drawn(yw);
    await traceStart(yw);
    deletes.push(
      await pressUntil(
        yw,
        `document.querySelector('[data-dialog="DeleteVoucherDialog"] button[name="delete-voucher"]').click(); return true;`,
        `return !document.querySelector('[data-dialog="DeleteVoucherDialog"]');`,
      ),
    );
    await traceDump(yw, 'deletion', deletes.at(-1)!);
    await sleep(300);
  }
}

// ---- memory ---------------------------------------------------------------------------

const mb = (kb: number) => `${(kb / 1024).toFixed(0)} MB`;

async function yearMemory(yw: YearWindow): Promise<string> {
  await yw.setPeriod(yw.facts.year);
  const web = yw.webProcess();
  const host = yw.w.app.pid;
  if (web === null || host === null) return 'no web process found';
  await sleep(1000);
  const before = memoryOf(web).rss;
  const hostBefore = memoryOf(host).rss;
  const shown = await yw.open(PERIOD_PAGES.find((p) => p.name === 'Sale Datewise')!);
  if (shown.ms === null) return `RSS ${mb(before)} before; the page gave no answer in ${BOUND_MS / 1000} s`;
  await sleep(1500);
  const after = memoryOf(web).rss;
  const growth = after - before;
  const hostAfter = memoryOf(host).rss;
  return (
    `web process RSS ${mb(before)} before, ${mb(after)} after: ${growth < 0 ? '' : '+'}${mb(growth)} (goal +100 MB: ${growth <= 100 * 1024 ? 'met' : 'not met'}); ` +
    `host RSS ${mb(hostBefore)} before, ${mb(hostAfter)} after`
  );
}

// ---- the run --------------------------------------------------------------------------

const homes: string[] = [];
afterAll(async () => {
  await stopDisplay();
  for (const home of homes) rmSync(home, { recursive: true, force: true });
});

async function measureFile(label: string, shape: YearShape, prefix: string): Promise<FileFigures> {
  const f: FileFigures = { label, facts: null, month: new Map(), year: new Map(), plain: new Map(), actions: new Map(), memory: 'not measured', leftBehind: 0, failure: '' };
  const home = mkdtempSync(path.join(tmpdir(), 'platewise-year-'));
  homes.push(home);
  let yw: YearWindow | null = null;
  try {
    f.facts = await seedYearFile(shape, home, `${prefix}${Date.now()}`);
    yw = new YearWindow(f.facts, home);
    await yw.start();
    if (ACTIONS_ONLY) {
      await timeActions(yw, f);
      return f;
    }
    f.plain = await timePages(yw, PLAIN_PAGES);
    await yw.setPeriod(f.facts.month);
    f.month = await timePages(yw, PERIOD_PAGES);
    await yw.setPeriod(f.facts.year);
    f.year = await timePages(yw, PERIOD_PAGES);
    // A fresh web process, so the figures are this page's and not what the pages before it left.
    await yw.restart();
    f.memory = await yearMemory(yw);
    await yw.restart();
    await timeActions(yw, f);
  } catch (error) {
    f.failure = error instanceof Error ? error.message : String(error);
  } finally {
    await yw?.stop().catch(() => undefined);
    f.leftBehind = yw?.leftBehind ?? 0;
  }
  return f;
}

it('prints the pages and actions on a year file beside a small one', { timeout: 1_200_000 }, async () => {
  const small = await measureFile('small file', SMALL_YEAR, 'YRS');
  const big = process.env.PW_BENCH_SMALL_ONLY ? small : await measureFile('year file', BUSY_YEAR, 'YRB');
  console.log(report(big, small));
});
