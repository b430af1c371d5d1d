// A company ready to take orders in the real window, for the end-to-end test
// and the order benchmark: a session and company profile in web storage, the
// kitchen and invoice templates in the print folder, and a small menu and floor written
// straight into the company's database.
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repoRoot } from '../../testing/bridgeTransport';
import { lostScriptResult, startApp, type App } from '../../testing/e2e';

export type Row = Record<string, unknown>;

/** An item of the menu: [price row id, variant group, variant name, price in paise] per price. */
export interface MenuItem {
  id: string;
  name: string;
  cat: 'C1' | 'C2';
  prices: [string, string, string, number][];
}

export const MENU: readonly MenuItem[] = [
  { id: 'I1', name: 'PANEER TIKKA', cat: 'C1', prices: [['P1H', 'VG1', 'HALF', 12000], ['P1F', 'VG1', 'FULL', 20000]] },
  { id: 'I2', name: 'DAL MAKHANI', cat: 'C1', prices: [['P2', '1', 'PRIMARY', 18000]] },
  { id: 'I3', name: 'BUTTER NAAN', cat: 'C2', prices: [['P3', '1', 'PRIMARY', 4000]] },
  { id: 'I4', name: 'JEERA RICE', cat: 'C1', prices: [['P4', '1', 'PRIMARY', 15000]] },
];

export const CATEGORY_NAMES = { C1: 'CURRIES', C2: 'BREADS' } as const;

export interface Pressed {
  ms: number;
  /** The bridge commands the page sent from the press until it left for the floor. */
  calls: string[];
  /** Those the floor sent then, until the page fell quiet. */
  floorCalls: string[];
}

export class OrderWindow {
  readonly db: string;
  private constructor(
    readonly app: App,
    readonly company: string,
  ) {
    this.db = `sqlite:${company}.db`;
  }

  /** Starts the window signed in to a fresh company, on the home dashboard. */
  /** `env` adds to the window's environment (a benchmark's engine settings, say); `home` is a fake home already holding the company's file. */
  static async start(company: string, env: Record<string, string> = {}, home = mkdtempSync(path.join(tmpdir(), 'platewise-orders-'))): Promise<OrderWindow> {
    const printDir = path.join(home, '.local', 'share', 'in.platewise.desk', 'print');
    mkdirSync(printDir, { recursive: true });
    for (const template of ['kot.typ', 'invoice.typ']) writeFileSync(path.join(printDir, template), readFileSync(path.join(repoRoot, 'templates', template)));
    const session = JSON.stringify({ id: 'U1', companyId: company, companyName: 'Spice Route Kitchen', lastActive: Date.now() });
    const profile = JSON.stringify({ companyName: 'Spice Route Kitchen', companyAddr: 'MG Road', companyCity: 'Bengaluru' });
    const app = await startApp({ home, env, localStorage: { 'platewise.softuser': session, 'platewise.appcompany': profile } });
    const window = new OrderWindow(app, company);
    // The start-up route brings the new company's database up to date first.
    await app.open('/');
    const end = Date.now() + 20000;
    while ((await window.pathname()) !== '/app/home/01') {
      if (Date.now() > end) throw new Error('the dashboard did not open');
      await sleep(100);
    }
    return window;
  }

  /** A window already signed in to `company` (through the sign-in page, say). */
  static around(app: App, company: string): OrderWindow {
    return new OrderWindow(app, company);
  }

  /** Clicks the button with exactly this text inside `scope`, waiting for it to show. */
  async press(label: string, scope = 'body'): Promise<void> {
    const end = Date.now() + 8000;
    for (;;) {
      for (const el of await this.app.findAll(`${scope} button`)) {
        if ((await this.app.text(el)).trim() === label) return this.app.click(el);
      }
      if (Date.now() > end) throw new Error(`no button "${label}" in ${scope}`);
      await sleep(100);
    }
  }

  /** Types into an input, replacing what it holds. */
  async fill(css: string, value: string): Promise<void> {
    await this.app.executeScript('const f = document.querySelector(arguments[0]); f.focus(); f.select();', [css]);
    await this.app.type(css, value);
  }

  /** The trimmed texts of every element matching `css`. */
  texts(css: string): Promise<string[]> {
    return this.app.executeScript<string[]>('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())', [css]);
  }

  pathname(): Promise<string> {
    return this.app.executeScript<string>('return location.pathname');
  }

  async sql(query: string, values: unknown[] = []): Promise<void> {
    const answer = await this.app.invoke('plugin:sql|execute', { db: this.db, query, values });
    if (answer.error) throw new Error(answer.error);
  }

  async rows(query: string, values: unknown[] = []): Promise<Row[]> {
    const answer = await this.app.invoke<Row[]>('plugin:sql|select', { db: this.db, query, values });
    if (answer.error) throw new Error(answer.error);
    return answer.value ?? [];
  }

  /** The group MAINS with its categories, the items, and the given tables (name = id). */
  async seed(menu: readonly MenuItem[], tables: [string, string][]): Promise<void> {
    const now = Date.now();
    const category = "INSERT INTO restro_inventory_category (id, cat_type, cat_name, p_id, p_name, cid, create_on, is_active) VALUES (?, 0, ?, ?, ?, ?, ?, 'Y')";
    await this.sql(category, ['G1', 'MAINS', '1', 'PRIMARY', this.company, now]);
    for (const [id, name] of Object.entries(CATEGORY_NAMES)) await this.sql(category, [id, name, 'G1', 'MAINS', this.company, now]);
    for (const item of menu) {
      const catName = CATEGORY_NAMES[item.cat];
      await this.sql(
        "INSERT INTO restro_inventory_master (id, cid, item_type, item_type_name, item_code, short_name, item_name, group_id, cat_id, group_name, cat_name, unit, is_active) VALUES (?, ?, 0, 'MENU ITEM', ?, '', ?, 'G1', ?, 'MAINS', ?, 'PCS', 'Y')",
        [item.id, this.company, item.id, item.name, item.cat, catName],
      );
      for (const [priceId, group, variant, price] of item.prices)
        await this.sql(
          "INSERT INTO restro_inventory_price_n_stk (id, item_id, item_type, item_type_name, item_code, item_name, group_id, cat_id, group_name, cat_name, variant_group, variant_name, unit, price_excl_tax, price_incl_tax, cid, is_active) VALUES (?, ?, 0, 'MENU ITEM', ?, ?, 'G1', ?, 'MAINS', ?, ?, ?, 'PCS', ?, ?, ?, 'Y')",
          [priceId, item.id, item.id, item.name, item.cat, catName, group, variant, price, price, this.company],
        );
    }
    for (const [id, type] of tables)
      await this.sql("INSERT INTO restro_tables (id, table_name, table_type, curr_value, status, invoice_id, cid, create_on, is_active) VALUES (?, ?, ?, 0, 0, '', ?, ?, 'Y')", [
        id,
        id,
        type,
        this.company,
        now,
      ]);
  }

  /**
   * Opens order entry on the table with one line of each price row (or of
   * the first `priceIds` tiles the page shows): from the floor through the
   * table card's KOT button, as staff do, when the page is on the floor; by
   * its address otherwise.
   */
  async openOrderWith(tableId: string, priceIds: readonly string[] | number): Promise<void> {
    const fromFloor = await this.app.executeScript<boolean>(
      `const card = document.querySelector('[data-page="RestaurantDashboardPage"] .pw-kot-card[data-table="' + arguments[0] + '"]');
       const kot = card && [...card.querySelectorAll('button')].find((b) => b.textContent.trim() === 'KOT');
       if (kot) kot.click();
       return Boolean(kot);`,
      [tableId],
    );
    if (!fromFloor) await this.app.open(`/kot/${tableId}/105/save`);
    const count = typeof priceIds === 'number' ? priceIds : priceIds.length;
    const last = typeof priceIds === 'number' ? `[data-price]:nth-of-type(${count})` : `[data-price="${priceIds[count - 1]}"]`;
    await this.app.waitFor(`[data-page="OrderEntryPage"] ${last}`);
    const ids =
      typeof priceIds === 'number'
        ? await this.app.executeScript<string[]>('return [...document.querySelectorAll("[data-page=OrderEntryPage] [data-price]")].slice(0, arguments[0]).map((e) => e.dataset.price)', [count])
        : priceIds;
    await this.app.executeScript('for (const id of arguments[0]) document.querySelector(`[data-price="${id}"]`).click();', [ids]);
    const end = Date.now() + 5000;
    while ((await this.app.executeScript<number>('return document.querySelectorAll(".pw-order-lines .pw-grid-body .pw-grid-row").length')) !== count) {
      if (Date.now() > end) throw new Error(`the ${count} lines did not show`);
      await sleep(20);
    }
  }

  /**
   * Presses the button and answers the milliseconds until the page navigates
   * away, with the bridge calls made on the way; a print failure (its dialog)
   * fails the run with the dialog's text.
   */
  async pressAndTime(button: string): Promise<Pressed> {
    const answer = await this.app.executeAsyncScript<Pressed & { failed?: string }>(
      `const [name, done] = arguments;
       const from = location.pathname;
       let start = 0;
       let left = 0;
       const calls = [];
       const floorCalls = [];
       const fetchOf = window.fetch;
       let quiet = null;
       const settle = () => { clearTimeout(quiet); quiet = setTimeout(() => { cleanup(); done({ ms: left - start, calls, floorCalls }); }, 300); };
       window.fetch = function (input, init) {
         const url = String(input instanceof Request ? input.url : input);
         const at = url.indexOf('/ipc/');
         if (at >= 0) { (left ? floorCalls : calls).push(decodeURIComponent(url.slice(at + 5))); if (left) settle(); }
         return fetchOf.call(this, input, init);
       };
       const fail = (text) => { cleanup(); done({ failed: text }); };
       const check = () => { if (!left && location.pathname !== from) { left = performance.now(); settle(); } };
       const wrap = (key) => { const original = history[key]; history[key] = function (...args) { const r = original.apply(this, args); check(); return r; }; return () => (history[key] = original); };
       const undo = [wrap('pushState'), wrap('replaceState')];
       const failed = new MutationObserver(() => { const d = document.querySelector('[data-dialog="PrintFailedDialog"]'); if (d) fail(d.textContent); });
       failed.observe(document.body, { childList: true, subtree: true });
       // Captured, so the step back counts when it arrives, before the router draws the floor in its own listener.
       window.addEventListener('popstate', check, true);
       const cleanup = () => { window.fetch = fetchOf; undo.forEach((u) => u()); failed.disconnect(); window.removeEventListener('popstate', check, true); };
       start = performance.now();
       document.querySelector('button[name="' + name + '"]').click();`,
      [button],
    );
    if (answer.failed !== undefined) throw new Error(answer.failed);
    return answer;
  }

  /**
   * Takes `count` one-line tickets on a table, one after another, inside the
   * page and through its own controls (the card's KOT button, a menu tile,
   * SAVE KOT, back on the floor), without a driver round trip per ticket.
   * Answers the milliseconds each cycle took and when the page was loaded
   * (a page loaded again on the way ends the script, which fails); fails
   * when a step does not show within five seconds.
   */
  async saveTicketsInPage(count: number, tableId: string, priceId: string): Promise<{ times: number[]; loadedAt: number }> {
    type Outcome = { times?: number[]; loadedAt?: number; failed?: string };
    // The page also keeps its outcome, to be read again when the driver loses the answer.
    const answer = await this.app.executeAsyncScript<Outcome>(
      `const [count, tableId, priceId, done] = arguments;
       window.__platewiseSavesInPage = null;
       const finish = (outcome) => { window.__platewiseSavesInPage = outcome; done(outcome); };
       const shown = (find, what) => new Promise((resolve, reject) => {
         const found = find();
         if (found) return resolve(found);
         const timer = setTimeout(() => { observer.disconnect(); reject(new Error('not shown: ' + what)); }, 5000);
         const observer = new MutationObserver(() => {
           const el = find();
           if (el) { clearTimeout(timer); observer.disconnect(); resolve(el); }
         });
         observer.observe(document.body, { childList: true, subtree: true, attributes: true });
       });
       const q = (css) => () => document.querySelector(css);
       const enabled = (css) => () => { const el = document.querySelector(css); return el && !el.disabled ? el : null; };
       const card = '.pw-kot-card[data-table="' + tableId + '"]';
       const kotButton = () => [...document.querySelectorAll(card + ' button')].find((b) => b.textContent.trim() === 'KOT');
       (async () => {
         const times = [];
         for (let i = 0; i < count; ++i) {
           const start = performance.now();
           await shown(q('[data-page="RestaurantDashboardPage"] ' + card), 'the floor');
           (await shown(kotButton, 'the KOT button')).click();
           (await shown(q('[data-page="OrderEntryPage"] [data-price="' + priceId + '"]'), 'the menu tile')).click();
           (await shown(enabled('button[name="save-kot"]'), 'SAVE KOT enabled')).click();
           await shown(q('[data-page="RestaurantDashboardPage"]'), 'the floor after saving');
           times.push(performance.now() - start);
         }
         return { times, loadedAt: performance.timeOrigin };
       })().then(finish, (e) => finish({ failed: String(e && e.message || e) }));`,
      [count, tableId, priceId],
    ).catch(async (error: unknown) => {
      const kept = lostScriptResult(error) ? await this.app.executeScript<Outcome | null>('return window.__platewiseSavesInPage ?? null') : null;
      if (!kept) throw error;
      return kept;
    });
    if (answer.failed !== undefined) throw new Error(answer.failed);
    return { times: answer.times ?? [], loadedAt: answer.loadedAt ?? NaN };
  }
}

export const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
