// Speed of the stock voucher pages in the real window. A purchase of 20
// lines, each timed inside the page from SAVE pressed to the line in the
// grid and its total in the totals panel, on an empty company and again on
// a file seeded with a year of 100,000 voucher lines (purchases, production,
// consumption and sales of 50 raw materials, in one statement each). On that
// seed, both stock IO pages from entry (a route change inside the page) and
// from VIEW to the grid shown, for a month and for the year, first without
// the stock indexes and then with them. Prints medians; checks results only.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/purchase.bench.ts

import { afterAll, beforeAll, expect, it } from 'vitest';
import { formatAmount, monthRange } from '../db/formats';
import { INDEXES } from '../db/indexes';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { stopDisplay } from '../testing/e2e';
import { formatScaledQty } from '../vouchers/stockIo/stockIoFigures';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 5);
const LINES = 20;
const ITEMS = 50;
const YEAR_LINES = Number(process.env.PW_BENCH_LINES ?? 100000);
const DAY = 86_400_000;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (ms: number) => `${ms.toFixed(1)} ms`;

let w: OrderWindow;

beforeAll(async () => {
  w = await OrderWindow.start(`BPUR${Date.now()}`);
  for (let i = 1; i <= ITEMS; i++) {
    await w.sql(
      "INSERT INTO restro_inventory_master (id, cid, item_type, item_type_name, item_code, item_name, group_id, cat_id, group_name, cat_name, unit, unit_decimal, is_active) VALUES (?, ?, 3, 'RAW MATERIAL', ?, ?, 'G1', 'C1', 'STORES', 'DRY', 'KG', 3, 'Y')",
      [`I-R${i}`, w.company, `R${i}`, `STOCK ITEM ${i}`],
    );
    await w.sql(
      "INSERT INTO restro_inventory_price_n_stk (id, item_id, item_type, item_type_name, item_code, item_name, group_id, cat_id, group_name, cat_name, variant_group, variant_name, unit, unit_decimal, gst_p, cost_incl_tax, opening_stock, closing_stock, cid, is_active) VALUES (?, ?, 3, 'RAW MATERIAL', ?, ?, 'G1', 'C1', 'STORES', 'DRY', '1', 'PRIMARY', 'KG', 3, 500, 10500, 0, 0, ?, 'Y')",
      [`P-R${i}`, `I-R${i}`, `R${i}`, `STOCK ITEM ${i}`, w.company],
    );
  }
});

afterAll(async () => {
  await w?.app.close();
  await stopDisplay();
});

/** Waits inside the page until `ready` (a script expression) holds; answers the milliseconds from `start` to the next frame. */
const WAIT_FOR = `
  const wait = (ready, start, done) => {
    const check = () => {
      if (!ready()) return false;
      requestAnimationFrame(() => done(performance.now() - start));
      observer.disconnect();
      return true;
    };
    const observer = new MutationObserver(check);
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    check();
  };`;

/** Types into a field, again when the driver found it just as the page redrew it. */
async function fill(css: string, value: string): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    try {
      return await w.fill(css, value);
    } catch (error) {
      if (attempt === 3) throw error;
      await sleep(200);
    }
  }
}

/** One purchase of `LINES` lines on a new voucher; answers each line's SAVE-to-shown time. */
async function purchaseOfTwenty(): Promise<number[]> {
  await w.app.open('/vch/0/107');
  const times: number[] = [];
  for (let i = 1; i <= LINES; i++) {
    await w.app.waitFor('input[name="item-search"]');
    await fill('input[name="item-search"]', `STOCK ITEM ${i}`);
    await w.app.waitFor('[data-part="StockItemPicker"] button[aria-label="Add item"]');
    // A click from the page itself: the hit list redraws while it is being found.
    await w.app.executeScript('document.querySelector(\'[data-part="StockItemPicker"] button[aria-label="Add item"]\').click()');
    await w.app.waitFor('input[name="qnty"]');
    await fill('input[name="qnty"]', '2.5');
    const ms = await w.app.executeAsyncScript<number>(
      `${WAIT_FOR}
       const [lines, done] = arguments;
       const total = () => document.querySelector('[data-field="grand_total"]').textContent;
       const before = total();
       const start = performance.now();
       document.querySelector('button[name="save-line"]').click();
       wait(() => document.querySelectorAll('.pw-vch-lines .pw-grid-body .pw-grid-row').length === lines && total() !== before, start, done);`,
      [i],
    );
    times.push(ms);
  }
  const [header] = await w.rows("SELECT count(*) AS n FROM restro_vch_items i JOIN restro_vch_master m ON m.id = i.master_id WHERE m.vch_type = 107 AND m.id NOT LIKE 'SEED%' AND i.is_active = 'Y'");
  expect(Number(header.n) % LINES).toBe(0);
  return times;
}

function report(what: string, times: number[]): void {
  const total = times.reduce((a, b) => a + b, 0);
  console.log(`${what}: median ${fixed(median(times))}, total ${fixed(total)} over ${times.length} lines [${times.map((t) => t.toFixed(0)).join(', ')}]`);
}

/** A year of voucher lines before today: 4 lines a voucher, its type and items turning round. */
async function seedYear(): Promise<number> {
  const started = Date.now();
  const vouchers = YEAR_LINES / 4;
  const start = Date.now() - 365 * DAY;
  const step = Math.floor((365 * DAY) / vouchers);
  const series = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${vouchers})`;
  const type = `CASE i % 4 WHEN 0 THEN 107 WHEN 1 THEN 115 WHEN 2 THEN 116 ELSE 105 END`;
  await w.sql(
    `INSERT INTO restro_vch_master (id, cid, vch_group, vch_type, vch_type_name, io_type, sl_no, fy, vch_no, long_date, ledger_id, grand_total, is_active) ` +
      `${series} SELECT 'SEED-H' || i, ?, ${type} - 104, ${type}, ` +
      `CASE ${type} WHEN 107 THEN 'PURCHASE' WHEN 115 THEN 'PRODUCTION' WHEN 116 THEN 'CONSUMPTION' ELSE 'DINE-IN' END, ` +
      `CASE ${type} WHEN 107 THEN 'I' WHEN 115 THEN 'I' ELSE 'O' END, 1000000 + i, 'SEED', 'SEED/' || i, ${start} + i * ${step}, 'QsM3CPzREtIrNYpJI5s9', 0, 'Y' FROM n`,
    [w.company],
  );
  await w.sql(
    `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, unit, unit_scale, qnty_billed, qnty_shipped, item_total_excl, is_active) ` +
      `${series}, k(j) AS (VALUES (0), (1), (2), (3)) SELECT 'SEED-L' || i || '-' || j, ?, 'SEED-H' || i, m.io_type, 'I-R' || (1 + (i * 4 + j) % ${ITEMS}), ` +
      `'P-R' || (1 + (i * 4 + j) % ${ITEMS}), 'STOCK ITEM', 'KG', 3, 1.5, 1500, 15000, 'Y' FROM n, k JOIN restro_vch_master m ON m.id = 'SEED-H' || i`,
    [w.company],
  );
  const [count] = await w.rows("SELECT count(*) AS n FROM restro_vch_items WHERE id LIKE 'SEED-L%'");
  expect(Number(count.n)).toBe(YEAR_LINES);
  return Date.now() - started;
}

/** Goes to a route inside the page (no reload) and answers the milliseconds until `ready` holds. */
async function enter(route: string, ready: string): Promise<number> {
  return w.app.executeAsyncScript<number>(
    `${WAIT_FOR}
     const [route, done] = arguments;
     const start = performance.now();
     history.pushState({}, '', route);
     dispatchEvent(new PopStateEvent('popstate'));
     wait(() => location.pathname === route && (${ready}), start, done);`,
    [route],
  );
}

/** Sets the toolbar's dates, presses VIEW and answers the milliseconds until `ready` holds. */
async function view(from: string, to: string, ready: string): Promise<number> {
  return w.app.executeAsyncScript<number>(
    `${WAIT_FOR}
     const [from, to, done] = arguments;
     const [a, b] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
     const set = (el, v) => { Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, v); el.dispatchEvent(new Event('input', { bubbles: true })); el.dispatchEvent(new Event('change', { bubbles: true })); };
     set(a, from); set(b, to);
     const start = performance.now();
     [...document.querySelectorAll('.pw-period-toolbar button')].find((x) => x.textContent.includes('VIEW')).click();
     wait(() => ${ready}, start, done);`,
    [from, to],
  );
}

const iso = (t: number) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};

/**
 * The read has been drawn: the footer figure shows what the period holds
 * and the grid has drawn its first rows (a long grid draws only those in view).
 */
const shown = (field: string, figure: string) =>
  `document.querySelector('.pw-report-footer [data-field="${field}"]')?.textContent === ${JSON.stringify(figure)} && !!document.querySelector('.pw-report-body .pw-grid-body .pw-grid-row')`;

async function stockIoFigures(label: string): Promise<string[]> {
  // The month is the store's starting period, so entry and a VIEW of the month read the same lines.
  const [first, last] = monthRange();
  const monthFrom = iso(first);
  const yearFrom = iso(Date.now() - 366 * DAY);
  const today = iso(last);
  const bound = (d: string, end: boolean) => new Date(`${d}T${end ? '23:59:59.999' : '00:00:00'}`).getTime();
  const period = (from: string) => [bound(from, false), bound(today, true)];
  /** Lines of the item, its inward quantity as the footer shows it; items, their inward value. */
  const ofItem = async (from: string) => {
    const [r] = await w.rows("SELECT count(*) AS n, coalesce(sum(CASE WHEN io_type = 'I' THEN qnty_shipped END), 0) AS q FROM view_vch_items WHERE item_id = 'I-R7' AND long_date >= ? AND long_date <= ?", period(from));
    return { n: Number(r.n), figure: formatScaledQty(Number(r.q), 'KG', 3) };
  };
  const ofAll = async (from: string) => {
    const [r] = await w.rows("SELECT count(DISTINCT item_id) AS n, coalesce(sum(CASE WHEN io_type = 'I' THEN item_total_excl END), 0) AS v FROM view_vch_items WHERE long_date >= ? AND long_date <= ?", period(from));
    return { n: Number(r.n), figure: formatAmount(Number(r.v)) };
  };
  const [itemMonth, itemYear, allMonth, allYear] = [await ofItem(monthFrom), await ofItem(yearFrom), await ofAll(monthFrom), await ofAll(yearFrom)];
  const lines: string[] = [];
  const time = async (what: string, run: () => Promise<number>) => {
    const times: number[] = [];
    for (let r = 0; r < RUNS; r++) times.push(await run());
    lines.push(`  ${label} ${what}: median ${fixed(median(times))} [${times.map((t) => t.toFixed(0)).join(', ')}]`);
  };
  const home = async () => {
    await w.app.open('/app/home/01');
    await w.app.waitFor('[data-page]');
    await sleep(200);
  };
  await home();
  await time(`item page, entry (this month, ${itemMonth.n} lines)`, async () => {
    const ms = await enter('/items/I-R7/stkio', shown('inward', itemMonth.figure));
    await w.app.executeScript('history.back()');
    await sleep(100);
    return ms;
  });
  await w.app.open('/items/I-R7/stkio');
  await w.app.waitFor('.pw-report-footer');
  // Each timed VIEW starts from the other period's figures, so the wait ends only when the new read is drawn.
  await time(`item page, VIEW of the year (${itemYear.n} lines)`, async () => {
    await view(monthFrom, today, shown('inward', itemMonth.figure));
    return view(yearFrom, today, shown('inward', itemYear.figure));
  });
  await time(`item page, VIEW of a month (${itemMonth.n} lines)`, async () => {
    await view(yearFrom, today, shown('inward', itemYear.figure));
    return view(monthFrom, today, shown('inward', itemMonth.figure));
  });
  await home();
  await time(`all items, entry (this month, ${allMonth.n} items)`, async () => {
    const ms = await enter('/items/0/itemio', shown('in_value', allMonth.figure));
    await w.app.executeScript('history.back()');
    await sleep(100);
    return ms;
  });
  await w.app.open('/items/0/itemio');
  await w.app.waitFor('.pw-report-footer');
  await time(`all items, VIEW of the year (${allYear.n} items)`, async () => {
    await view(monthFrom, today, shown('in_value', allMonth.figure));
    return view(yearFrom, today, shown('in_value', allYear.figure));
  });
  await time(`all items, VIEW of a month (${allMonth.n} items)`, async () => {
    await view(yearFrom, today, shown('in_value', allYear.figure));
    return view(monthFrom, today, shown('in_value', allMonth.figure));
  });
  return lines;
}

it('times a 20-line purchase and the stock IO pages, empty and on a year of lines', async () => {
  const empty = await purchaseOfTwenty();
  const seeding = await seedYear();
  const seeded = await purchaseOfTwenty();
  report('purchase of 20 lines, SAVE -> line and totals shown, empty company', empty);
  report(`purchase of 20 lines, SAVE -> line and totals shown, ${YEAR_LINES} lines over a year (seeded in ${(seeding / 1000).toFixed(1)} s)`, seeded);

  const stockIndexes = INDEXES.filter((i) => /restro_vch_items \(item_id\)|restro_vch_master \(long_date\)/.test(i.sql));
  for (const i of stockIndexes) await w.sql(`DROP INDEX IF EXISTS ${i.name}`);
  const without = await stockIoFigures('without the stock indexes,');
  for (const i of stockIndexes) await w.sql(i.sql);
  const withIndexes = stockIndexes.length > 0 ? await stockIoFigures('with the stock indexes,') : [];
  console.log([`stock IO pages on ${YEAR_LINES} lines over a year, from entry or VIEW to the grid shown (goal: under 300 ms):`, ...without, ...withIndexes].join('\n'));
});
