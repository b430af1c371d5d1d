// Every amount and name in sight, in the real window at 1000×800 and on a
// laptop screen (1366×768), with the sidebar open and closed: each line's
// AMOUNT on order entry drawn whole beside its plus and minus buttons, each
// money cell of the purchase lines whole once the grid's own scroller brings
// it beside the pinned ACTION column, every voucher type name of the
// voucher setup list whole, its pencils never drawn over the list's header,
// and the headings and figures of closing stock and the item list whole
// beside their pinned ACTION column, with the footer's buttons kept together.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { OrderWindow, sleep, type MenuItem } from '../kot/testing/orderWindow';
import { stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

const COMPANY = `SIGHT${Date.now()}`;
type Layout = [number, number, 'open' | 'closed'];
const LAYOUTS: Layout[] = [
  [1000, 800, 'open'],
  [1000, 800, 'closed'],
  [1366, 768, 'open'],
  [1366, 768, 'closed'],
];

// Twelve lines (more than the ticket shows, so it has its own scroll bar), long names and four-figure amounts.
const DISHES = ['PANEER BUTTER MASALA', 'DAL MAKHANI', 'BUTTER NAAN', 'JEERA RICE', 'VEG BIRYANI', 'MALAI KOFTA', 'ALOO GOBI', 'CHANA MASALA', 'RAITA', 'GULAB JAMUN', 'MASALA PAPAD', 'HYDERABADI DUM BIRYANI'];
const MENU: MenuItem[] = DISHES.map((name, i): MenuItem => ({ id: `I${i}`, name, cat: 'C1', prices: [[`P${i}`, '1', 'PRIMARY', 57500 + i * 100]] }));

let w: OrderWindow;
let app: App;
let purchaseId = '';

/** One cell as drawn: its text, whether the point at its centre is the cell, and whether its text is drawn whole there. */
interface Seen {
  text: string;
  centre: boolean;
  whole: boolean;
}

// In the page: the cell's centre and both ends of every line of its text are the cell's own (not a neighbour over it).
const SEEN = `const seen = (cell) => {
  const at = (x, y) => { const e = document.elementFromPoint(x, y); return Boolean(e && cell.contains(e)); };
  const box = cell.getBoundingClientRect();
  const range = document.createRange();
  range.selectNodeContents(cell);
  const lines = [...range.getClientRects()].filter((r) => r.width > 0);
  return {
    text: cell.textContent.trim(),
    centre: at(box.left + box.width / 2, box.top + box.height / 2),
    whole: lines.length > 0 && lines.every((r) => at(r.left + 1, r.top + r.height / 2) && at(r.right - 1, r.top + r.height / 2)),
  };
};`;

const sidebarOpen = () => app.executeScript<boolean>('return !!document.querySelector(".pw-sidebar-holder.pw-open")');

/** The window at this size, a fresh page at `route` and the sidebar as asked, once all of it has settled. */
async function layout([width, height, sidebar]: Layout, route: string, ready: string): Promise<void> {
  await app.invoke('plugin:window|set_size', { label: 'main', value: { Logical: { width, height } } });
  await until(() => app.settledViewport(), [width, height]);
  await app.open(route);
  await app.waitFor(ready);
  if ((await sidebarOpen()) !== (sidebar === 'open')) await app.click('[aria-label="Menu"]');
  const wanted = sidebar === 'open' ? 250 : 0;
  await until(
    () =>
      app.executeScript<boolean>(
        `const h = document.querySelector('.pw-sidebar-holder');
         return Math.round(h.getBoundingClientRect().width) === arguments[0] && getComputedStyle(document.querySelector('.pw-sidebar')).opacity === (arguments[0] ? '1' : '0');`,
        [wanted],
      ),
    true,
  );
  // The grids take their new width in the frame after the sidebar's last step.
  await sleep(200);
}

/**
 * The cells of the column headed `heading` in the grid inside `scope`, each as
 * drawn: each brought into view by the grid's own scroller first, or else only
 * those of the rows wholly below the header and above the grid's bottom edge.
 */
function column(scope: string, heading: string, scrollIntoView: boolean): Promise<Seen[]> {
  return app.executeScript<Seen[]>(
    `${SEEN}
     const grid = document.querySelector(arguments[0] + ' .pw-grid');
     const index = [...grid.querySelectorAll('.pw-grid-th')].findIndex((th) => th.textContent.trim() === arguments[1]);
     if (index < 0) return [];
     const top = grid.querySelector('.pw-grid-head').getBoundingClientRect().bottom;
     const bottom = grid.getBoundingClientRect().top + grid.clientTop + grid.clientHeight;
     const rows = [...grid.querySelectorAll('.pw-grid-body .pw-grid-row')];
     const shown = arguments[2] ? rows : rows.filter((row) => { const r = row.getBoundingClientRect(); return r.top >= top - 1 && r.bottom <= bottom + 1; });
     return shown.map((row) => {
       const cell = row.children[index];
       if (arguments[2]) cell.scrollIntoView({ block: 'nearest', inline: 'nearest' });
       return seen(cell);
     });`,
    [scope, heading, scrollIntoView],
  );
}

/** The headings of the grid inside `scope`, each as drawn (brought into view by the grid's scroller first, when asked). */
function headings(scope: string, scrollIntoView = false): Promise<Seen[]> {
  return app.executeScript<Seen[]>(
    `${SEEN}
     return [...document.querySelectorAll(arguments[0] + ' .pw-grid-th')].map((th) => {
       if (arguments[1]) th.scrollIntoView({ block: 'nearest', inline: 'nearest' });
       return seen(th);
     });`,
    [scope, scrollIntoView],
  );
}

const notSeen = (cells: Seen[]) => cells.filter((c) => !c.centre || !c.whole);

beforeAll(async () => {
  w = await OrderWindow.start(COMPANY);
  app = w.app;
  await w.seed(MENU, [['T1', 'HALL']]);
  await w.sql(
    "INSERT INTO restro_inventory_master (id, cid, item_type, item_type_name, item_code, short_name, item_name, group_id, cat_id, group_name, cat_name, unit, unit_decimal, is_active) VALUES ('I-RICE', ?, 3, 'RAW MATERIAL', 'RICE', '', 'BASMATI RICE EXTRA LONG GRAIN', 'G1', 'C1', 'STORES', 'DRY', 'KG', 3, 'Y')",
    [COMPANY],
  );
  await w.sql(
    "INSERT INTO restro_inventory_price_n_stk (id, item_id, item_type, item_type_name, item_code, short_name, item_name, group_id, cat_id, group_name, cat_name, variant_group, variant_name, unit, unit_decimal, gst_p, opening_stock, closing_stock, cid, is_active) VALUES ('P-RICE', 'I-RICE', 3, 'RAW MATERIAL', 'RICE', '', 'BASMATI RICE EXTRA LONG GRAIN', 'G1', 'C1', 'STORES', 'DRY', '1', 'PRIMARY', 'KG', 3, 500, 0, 0, ?, 'Y')",
    [COMPANY],
  );
  // A purchase of two lines typed the way a storekeeper types them.
  await layout([1366, 768, 'closed'], '/vch/0/107', '[data-page="PurchaseVoucherPage"] input[name="item-search"]');
  for (const [qty, cost] of [['12.5', '1234.50'], ['3', '99.99']]) {
    await w.fill('[data-page="PurchaseVoucherPage"] input[name="item-search"]', 'basmati');
    await app.waitFor('[data-part="StockItemPicker"] button[aria-label="Add item"]');
    await app.click('[data-part="StockItemPicker"] button[aria-label="Add item"]');
    await app.waitFor('[data-part="CostLineEditor"] input[name="qnty"]');
    await w.fill('input[name="qnty"]', qty);
    await w.fill('input[name="cost_excl"]', cost);
    await w.press('SAVE', '[data-part="CostLineEditor"]');
    await until(async () => (await app.findAll('[data-part="CostLineEditor"]')).length, 0);
  }
  await until(async () => (await w.rows("SELECT id FROM restro_vch_items WHERE item_id = 'I-RICE'")).length, 2, 10000);
  purchaseId = String((await w.rows('SELECT id FROM restro_vch_master WHERE vch_type = 107'))[0].id);
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe.each(LAYOUTS)('at %i×%i with the sidebar %s', (width, height, sidebar) => {
  const size: Layout = [width, height, sidebar];

  it('draws every line amount on order entry whole beside its buttons, with no heading over another', async () => {
    await layout(size, '/kot/T1/105/save', '.pw-order-tile');
    for (const item of MENU) await app.click(`[data-price="${item.prices[0][0]}"]`);
    await app.click('[data-price="P11"]');
    await until(async () => (await app.findAll('.pw-order-lines .pw-grid-body .pw-grid-row')).length, DISHES.length);
    // The ticket holds more lines than it shows: read them at the top of its scroll, then at the end.
    const amounts = new Map<string, Seen>();
    for (const to of ['0', 'g.scrollHeight']) {
      await app.executeScript(`const g = document.querySelector('.pw-order-lines'); g.scrollTop = ${to};`);
      await sleep(100);
      for (const cell of await column('.pw-order-ticket', 'AMOUNT', false)) amounts.set(cell.text, cell);
    }
    expect(amounts.size).toBe(DISHES.length);
    expect([...amounts.keys()]).toContain('1172.00');
    expect(notSeen([...amounts.values()])).toEqual([]);
    expect(notSeen(await headings('.pw-order-ticket'))).toEqual([]);
  });

  it('brings every money cell and name of the purchase lines whole beside the pinned ACTION column', async () => {
    await layout(size, `/vch/${purchaseId}/107`, '[data-page="PurchaseVoucherPage"] .pw-vch-lines .pw-grid-body .pw-grid-row:nth-child(2)');
    const scope = '[data-page="PurchaseVoucherPage"] .pw-vch-lines';
    for (const heading of ['ITEM NAME', 'QNTY', 'RATE', 'DISC', 'TAX', 'TOTAL']) {
      const cells = await column(scope, heading, true);
      expect(cells.length, heading).toBe(2);
      expect(notSeen(cells), heading).toEqual([]);
    }
    const totals = (await column(scope, 'TOTAL', true)).map((c) => c.text);
    expect(totals[0]).toMatch(/^\d{5}\.\d\d$/);
    expect(totals[1]).toMatch(/^\d{3}\.\d\d$/);
    // Back at the start, the headings are drawn whole where they are in sight.
    await app.executeScript(`document.querySelector(arguments[0] + ' .pw-grid').scrollLeft = 0;`, [scope]);
    const grid = await app.executeScript<{ scrolls: boolean }>(`const g = document.querySelector(arguments[0] + ' .pw-grid'); return { scrolls: g.scrollWidth > g.clientWidth };`, [scope]);
    if (!grid.scrolls) expect(notSeen(await headings(scope))).toEqual([]);
  });

  it('shows every voucher type name whole, and keeps the pencils under the list header as it scrolls', async () => {
    const scope = '[data-page="VoucherSetupPage"] .pw-setup-list';
    await layout(size, '/settings/0/voucher', `${scope} .pw-grid-body .pw-grid-row`);
    const names = new Map<string, Seen>();
    // The list draws only the rows in sight: read them page by page down to the last.
    for (let step = 0; step < 20; ++step) {
      // A row at a page's edge is only partly in sight: keep the reading that saw it whole.
      for (const cell of await column(scope, 'VOUCHER NAME', false)) {
        const before = names.get(cell.text);
        if (!before || !(before.centre && before.whole)) names.set(cell.text, cell);
      }
      const atEnd = await app.executeScript<boolean>(
        `const g = document.querySelector(arguments[0] + ' .pw-grid');
         const end = g.scrollTop + g.clientHeight >= g.scrollHeight - 1;
         g.scrollTop += g.clientHeight - 80;
         return end;`,
        [scope],
      );
      await sleep(100);
      if (atEnd) break;
    }
    const rows = await app.executeScript<number>(`return Number(document.querySelector(arguments[0] + ' .pw-grid').getAttribute('aria-rowcount')) - 1;`, [scope]);
    expect(rows).toBeGreaterThanOrEqual(36);
    expect(names.size).toBe(rows);
    expect(names.get('PURCHASE RETURN')).toEqual({ text: 'PURCHASE RETURN', centre: true, whole: true });
    expect(names.get('PURCHASE ESTIMATE')).toEqual({ text: 'PURCHASE ESTIMATE', centre: true, whole: true });
    expect(notSeen([...names.values()])).toEqual([]);
    // Scrolled part way, the header is on top of the rows passing under it.
    await app.executeScript(`document.querySelector(arguments[0] + ' .pw-grid').scrollTop = 45;`, [scope]);
    await sleep(100);
    expect(notSeen(await headings(scope))).toEqual([]);
  });

  it.each([
    ['ClosingStockPage', '/items/0/closing', ['ITEM NAME', 'CATEGORY', 'CLOSING', 'RATE', 'VALUE']],
    ['ItemListPage', '/items/0/list', ['ITEM NAME', 'CATEGORY', 'MRP', 'PRICE']],
  ])('brings every heading and figure of %s whole into view beside the pinned ACTION column', async (page, route, figures) => {
    const scope = `[data-page="${page}"]`;
    await layout(size, route, `${scope} .pw-grid-body .pw-grid-row`);
    expect(notSeen(await headings(scope, true))).toEqual([]);
    for (const heading of figures) {
      const cells = await column(scope, heading, true);
      expect(cells.length, heading).toBeGreaterThanOrEqual(DISHES.length);
      expect(notSeen(cells), heading).toEqual([]);
    }
    // EXPORT and PRINT keep to one row, the two of them together.
    const tops = await app.executeScript<number[]>(
      `return [...document.querySelectorAll(arguments[0] + ' .pw-footer-bar button')].filter((b) => ['EXPORT', 'PRINT'].includes(b.textContent.trim())).map((b) => Math.round(b.getBoundingClientRect().top));`,
      [scope],
    );
    expect(tops).toHaveLength(2);
    expect(tops[0]).toBe(tops[1]);
  });
});
