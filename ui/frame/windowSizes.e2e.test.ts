// The pages a new user meets, in the real window at 1000×800 and on a laptop
// screen (1366×768), with the sidebar open: every control of the Edit KOT
// footer and every column of a pending ticket card inside the window, two
// portions of one dish told apart as drawn on order entry, a preview dialog
// larger than the room left kept clear of the title bar and the sidebar, a long category
// description leaving its row's actions in reach, every ticket's TOTAL readable
// beside the pinned ACTION column, and a refused price that
// says so and leaves the stored row as it was.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { stopDisplay, type App, type ElementRef } from '../testing/e2e';
import { until } from '../testing/waitUntil';
import { OrderWindow, sleep, type MenuItem } from '../kot/testing/orderWindow';

const COMPANY = `WIN${Date.now()}`;
const SIZES: [number, number][] = [
  [1000, 800],
  [1366, 768],
];
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

// Two portions of one dish, and enough other dishes for a ticket that scrolls inside its card.
const DISHES = ['DAL MAKHANI', 'BUTTER NAAN', 'JEERA RICE', 'VEG BIRYANI', 'MALAI KOFTA', 'ALOO GOBI', 'CHANA MASALA', 'RAITA', 'GULAB JAMUN', 'MASALA PAPAD'];
const MENU: MenuItem[] = [
  { id: 'I0', name: 'PANEER BUTTER MASALA', cat: 'C1', prices: [['P0', '1', 'PRIMARY', 32000], ['P0H', 'VG1', 'HALF', 18000]] },
  ...DISHES.map((name, i): MenuItem => ({ id: `I${i + 1}`, name, cat: 'C1', prices: [[`P${i + 1}`, '1', 'PRIMARY', 10000 + i * 1000]] })),
];
const LONG_DESCRIPTION = `${'Slow-cooked gravies of the house, '.repeat(9)}finished with cream`.slice(0, 300);

let floor: OrderWindow;
let app: App;
let kotId = '';

interface Box {
  what: string;
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** The boxes of the matches of `css` that lie outside the window, or outside their scrolling grid's visible part. */
function outOfReach(css: string): Promise<Box[]> {
  return app.executeScript<Box[]>(
    `const out = [];
     for (const e of document.querySelectorAll(arguments[0])) {
       const r = e.getBoundingClientRect();
       const grid = e.closest('.pw-grid');
       const g = grid ? grid.getBoundingClientRect() : null;
       const right = g ? Math.min(innerWidth, g.left + grid.clientLeft + grid.clientWidth) : innerWidth;
       const bottom = innerHeight;
       if (r.left < -1 || r.top < -1 || r.right > right + 1 || r.bottom > bottom + 1)
         out.push({ what: (e.textContent || e.getAttribute('aria-label') || e.className).trim().slice(0, 40), left: r.left, top: r.top, right: r.right, bottom: r.bottom });
     }
     return out;`,
    [css],
  );
}

/** Each match's text, and whether it is drawn whole (nothing cut off or hidden behind an ellipsis). */
function drawnTexts(css: string): Promise<{ text: string; whole: boolean }[]> {
  return app.executeScript(
    `return [...document.querySelectorAll(arguments[0])].map((e) => ({
       text: e.textContent.trim(),
       whole: e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1 && getComputedStyle(e).textOverflow !== 'ellipsis',
     }));`,
    [css],
  );
}

async function resize(width: number, height: number): Promise<void> {
  await app.invoke('plugin:window|set_size', { label: 'main', value: { Logical: { width, height } } });
  await until(() => app.executeScript<number[]>('return [innerWidth, innerHeight]'), [width, height]);
}

/** Opens a page with the sidebar open, as a user who keeps it open would see it. */
async function openWithSidebar(route: string, ready: string): Promise<void> {
  await app.open(route);
  await app.waitFor(ready);
  await app.click('[aria-label="Menu"]');
  await until(() =>
    app.executeScript<boolean>(`const h = document.querySelector('.pw-sidebar-holder'); const s = document.querySelector('.pw-sidebar');
      return h.getBoundingClientRect().width >= 250 && getComputedStyle(s).opacity === '1';`),
  true);
}

/** Clicks the button with exactly this text inside `scope`. */
async function press(label: string, scope = 'body'): Promise<void> {
  const found = await app.executeScript<Record<string, string> | null>(
    `return [...document.querySelectorAll(arguments[0] + ' button')].find((b) => b.textContent.trim() === arguments[1]) ?? null;`,
    [scope, label],
  );
  expect(found, `button "${label}"`).not.toBeNull();
  await app.click({ id: (found as Record<string, string>)[ELEMENT_KEY] } as ElementRef);
}

/** A picture of the window for a look by eye, when $PLATEWISE_WINDOW_SHOT names a file prefix. */
async function shot(name: string): Promise<void> {
  if (!process.env.PLATEWISE_WINDOW_SHOT) return;
  await sleep(300);
  await app.screenshot(`${process.env.PLATEWISE_WINDOW_SHOT}-${name}.png`);
}

beforeAll(async () => {
  floor = await OrderWindow.start(COMPANY);
  app = floor.app;
  await floor.seed(MENU, [
    ['T1', 'HALL'],
    ['T2', 'HALL'],
  ]);
  await floor.sql("UPDATE restro_inventory_category SET cat_desc = ? WHERE id = 'C1'", [LONG_DESCRIPTION]);
  // One ticket of every dish on T1, taken the way a waiter takes it.
  await resize(1366, 768);
  await app.open('/kot/T1/105/save');
  await app.waitFor('.pw-order-tile');
  for (const item of MENU) for (const [priceId] of item.prices) await app.click(`[data-price="${priceId}"]`);
  await until(async () => (await app.findAll('.pw-order-lines .pw-grid-body .pw-grid-row')).length, 12);
  await press('SAVE KOT');
  await until(() => floor.pathname(), '/app/home/01', 20000);
  kotId = String((await floor.rows("SELECT id FROM restro_kot_master WHERE table_id = 'T1' AND is_active = 'Y'"))[0].id);
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe.each(SIZES)('at %i×%i with the sidebar open', (width, height) => {
  beforeAll(() => resize(width, height));

  it('keeps every control of the Edit KOT footer and its line actions inside the window', async () => {
    await openWithSidebar(`/kot/${kotId}/edit`, '[data-page="EditKotPage"] .pw-grid-body .pw-grid-row');
    const controls = await app.findAll('[data-page="EditKotPage"] .pw-footer-bar button, [data-page="EditKotPage"] .pw-footer-bar label');
    // PREVIEW and the four buttons.
    expect(controls.length).toBe(5);
    expect(await outOfReach('[data-page="EditKotPage"] .pw-footer-bar button, [data-page="EditKotPage"] .pw-footer-bar label')).toEqual([]);
    expect(await outOfReach('[data-page="EditKotPage"] .pw-grid-row [aria-label="Change quantity"], [data-page="EditKotPage"] .pw-grid-row [aria-label="Delete item"]')).toEqual([]);
    await shot(`edit-${width}`);
  });

  it('shows every column of a pending ticket card, beside its own scroll bar', async () => {
    await openWithSidebar('/kot/T1/pending', `.pw-pending-card[data-kot="${kotId}"] .pw-grid-body .pw-grid-row`);
    const card = `.pw-pending-card[data-kot="${kotId}"]`;
    // Twelve lines do not fit the card: it scrolls, with a bar that takes room of its own beside the columns.
    expect(
      await app.executeScript<{ scrolls: boolean; barWidth: number }>(
        `const g = document.querySelector(arguments[0] + ' .pw-grid');
         return { scrolls: g.scrollHeight > g.clientHeight, barWidth: g.offsetWidth - g.clientWidth - 2 * g.clientLeft };`,
        [card],
      ),
    ).toEqual({ scrolls: true, barWidth: 10 });
    expect(await outOfReach(`${card} .pw-grid-th, ${card} .pw-grid-td`)).toEqual([]);
    expect(await outOfReach(`${card} .pw-pending-card-head button, ${card} .pw-pending-card-foot > *`)).toEqual([]);
    await shot(`pending-${width}`);
  });

  it('keeps a preview taller and wider than the room left below the title bar and beside the sidebar, its head and buttons in reach', async () => {
    await openWithSidebar('/kot/T1/pending', `.pw-pending-card[data-kot="${kotId}"] .pw-grid-body .pw-grid-row`);
    await app.click(`.pw-pending-card[data-kot="${kotId}"] [aria-label="Print KOT"]`);
    // Print is enabled once the pages are drawn.
    await until(
      () => app.executeScript<boolean>(`return !!document.querySelector('[role="dialog"] .pw-print-page') && [...document.querySelectorAll('[role="dialog"] .pw-modal-footer button')].some((b) => b.textContent.trim() === 'Print' && !b.disabled)`),
      true,
    );
    // A long invoice of several pages: the preview's body holds far more than the window.
    await app.executeScript(`const tall = document.createElement('div'); tall.style.height = '2400px'; document.querySelector('[role="dialog"] .pw-modal-body').append(tall);`);
    const placed = await app.executeScript<{ top: number; bottom: number; titleBar: number; reachable: boolean[] }>(
      `const panel = document.querySelector('[role="dialog"]').getBoundingClientRect();
       const onTop = (e) => { const r = e.getBoundingClientRect(); const t = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2); return Boolean(t && e.contains(t)); };
       const d = document.querySelector('[role="dialog"]');
       return { top: panel.top, bottom: panel.bottom, titleBar: document.querySelector('.pw-titlebar').getBoundingClientRect().bottom,
                reachable: [d.querySelector('.pw-modal-title'), d.querySelector('.pw-modal-close'), ...d.querySelectorAll('.pw-modal-footer button')].map(onTop) };`,
    );
    expect(placed.top).toBeGreaterThanOrEqual(placed.titleBar);
    expect(placed.bottom).toBeLessThanOrEqual(height);
    // Title, close, and the footer's buttons (download, designer, re-render, Cancel, Print).
    expect(placed.reachable).toEqual([true, true, true, true, true, true, true]);
    await shot(`tall-preview-${width}`);
    await app.click('[role="dialog"] .pw-modal-close');
    await until(async () => (await app.findAll('[role="dialog"]')).length, 0);
  });

  it('tells two portions of one dish apart on order entry as they are drawn', async () => {
    await openWithSidebar('/kot/T2/105/save', '.pw-order-tile');
    await app.click('[data-price="P0"]');
    await app.click('[data-price="P0H"]');
    const lines = '.pw-order-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2) .pw-order-line-name';
    await until(async () => (await drawnTexts(lines)).length, 2);
    expect(await drawnTexts(lines)).toEqual([
      { text: 'PANEER BUTTER MASALA', whole: true },
      { text: 'PANEER BUTTER MASALA HALF', whole: true },
    ]);
    const tile = (id: string) => `[data-price="${id}"] .pw-order-tile-name, [data-price="${id}"] .pw-order-tile-variant`;
    expect(await drawnTexts(tile('P0'))).toEqual([
      { text: 'PANEER BUTTER MASALA', whole: true },
      { text: '', whole: true },
    ]);
    expect(await drawnTexts(tile('P0H'))).toEqual([
      { text: 'PANEER BUTTER MASALA', whole: true },
      { text: 'HALF', whole: true },
    ]);
    // Every tile holds its name, variant and price (also after the sidebar slid in).
    expect((await drawnTexts('.pw-order-tile')).filter((t) => !t.whole)).toEqual([]);
    expect(await outOfReach('.pw-order-lines button, .pw-order-tile, [data-page="OrderEntryPage"] .pw-footer-bar button')).toEqual([]);
    await shot(`order-${width}`);
  });

  it('shows the whole TOTAL of every ticket on the KOT history, beside the pinned ACTION column', async () => {
    await openWithSidebar('/kot/0/list', '[data-page="KotHistoryPage"] .pw-grid-body .pw-grid-row');
    // Each TOTAL brought into view the way focus or a click would bring it, then read where it is drawn.
    const totals = await app.executeScript<{ text: string; seen: boolean }[]>(
      `const page = document.querySelector('[data-page="KotHistoryPage"]');
       const column = [...page.querySelectorAll('.pw-grid-th')].findIndex((th) => th.textContent.trim() === 'TOTAL');
       return [...page.querySelectorAll('.pw-grid-body .pw-grid-row')].map((row) => {
         const cell = row.children[column];
         cell.scrollIntoView({ block: 'nearest', inline: 'nearest' });
         const range = document.createRange();
         range.selectNodeContents(cell);
         const r = range.getBoundingClientRect();
         const at = (x) => { const e = document.elementFromPoint(x, r.top + r.height / 2); return Boolean(e && cell.contains(e)); };
         return { text: cell.textContent.trim(), seen: at(r.left + 1) && at(r.right - 1) };
       });`,
    );
    expect(totals.length).toBeGreaterThan(0);
    expect(totals.filter((t) => !t.seen)).toEqual([]);
    expect(totals[0].text).toMatch(/^\d[\d,]*\.\d\d$/);
    await shot(`kot-history-${width}`);
  });

  it('leaves the actions of a row with a 300-character description in reach', async () => {
    await openWithSidebar('/items/0/catlist', '[data-page="CategoriesPage"] .pw-grid-body .pw-grid-row');
    const reachable = await app.executeScript<{ name: string; onTop: boolean }[]>(
      `return [...document.querySelectorAll('[data-page="CategoriesPage"] .pw-grid-body .pw-grid-row')].map((row) => {
         const button = row.querySelector('[aria-label="Actions"]');
         const r = button.getBoundingClientRect();
         const x = r.left + r.width / 2, y = r.top + r.height / 2;
         const top = x < innerWidth && y < innerHeight ? document.elementFromPoint(x, y) : null;
         return { name: row.children[1].textContent, onTop: Boolean(top && button.contains(top)) };
       });`,
    );
    expect(reachable).toContainEqual({ name: 'CURRIES', onTop: true });
    expect(reachable.every((r) => r.onTop)).toBe(true);
    // The description is cut to its cell, with the whole text on hover.
    expect(await app.executeScript<string>(`return [...document.querySelectorAll('.pw-clamp-2')].map((e) => e.title).find((t) => t.length > 0) ?? ''`)).toBe(LONG_DESCRIPTION);
    await shot(`categories-${width}`);
  });
});

describe('a price no restaurant means', () => {
  it('is refused with its message beside the field, and the stored row stays as it was', async () => {
    await resize(1000, 800);
    const stored = () => floor.rows("SELECT price_excl_tax, price_incl_tax, typeof(price_excl_tax) AS kind FROM restro_inventory_price_n_stk WHERE id = 'P0'");
    const before = await stored();
    await openWithSidebar('/items/I0/pricing', '[data-page="ItemPricingPage"]');
    await until(() => app.executeScript<string>(`return document.querySelector('[data-page="ItemPricingPage"] input[tabindex="2"]').value`), '320.00');
    await app.executeScript(`const f = document.querySelector('[data-page="ItemPricingPage"] input[tabindex="2"]'); f.focus(); f.select();`);
    await app.type('[data-page="ItemPricingPage"] input[tabindex="2"]', '99,999,999,999,999,999,999');
    await press('SAVE ALL', '[data-page="ItemPricingPage"]');
    await until(() => app.executeScript<string[]>(`return [...document.querySelectorAll('[data-page="ItemPricingPage"] .pw-field-error')].map((e) => e.textContent)`), [
      'Sale Price (Excl. Tax) cannot be more than 1,00,00,000.00',
    ]);
    expect(await outOfReach('[data-page="ItemPricingPage"] .pw-field-error, [data-page="ItemPricingPage"] button')).toEqual([]);
    await shot('pricing-refused');
    await sleep(300);
    expect(await floor.pathname()).toBe('/items/I0/pricing');
    expect(await stored()).toEqual(before);
    expect(before).toEqual([{ price_excl_tax: 32000, price_incl_tax: 32000, kind: 'integer' }]);
  });
});
