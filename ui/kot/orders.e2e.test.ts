// Taking orders in the real window, against the real services: a three-line
// order saved and printed into the CUPS PDF queue, the table live on the
// dashboard, a quantity changed and a line deleted, the ticket moved and two
// tables merged, a take-away order, and a double press that makes one ticket.
//
// The printed PDF is checked when the test run's PDF queue is up
// (PLATEWISE_CUPS_PDF_OUT and LPDEST, set by scripts/test.sh).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { cupsPdfFolder, printedPdfNames, printedPdfText } from '../testing/cupsPdf';
import { stopDisplay, type App } from '../testing/e2e';
import { MENU, OrderWindow, sleep } from './testing/orderWindow';
import { until } from '../testing/waitUntil';

const COMPANY = `ORD${Date.now()}`;
const TAKE_AWAY_ID = `102${COMPANY}`;

let floor: OrderWindow;
let app: App;
const rows = (query: string, values: unknown[] = []) => floor.rows(query, values);

const pathname = () => floor.pathname();
const texts = (css: string) => floor.texts(css);
const press = (label: string, scope?: string) => floor.press(label, scope);
const fill = (css: string, value: string) => floor.fill(css, value);

/** A picture of the window for a look by eye, when $PLATEWISE_ORDERS_SHOT names a file prefix. */
async function shot(name: string): Promise<void> {
  if (!process.env.PLATEWISE_ORDERS_SHOT) return;
  await sleep(300);
  await app.screenshot(`${process.env.PLATEWISE_ORDERS_SHOT}-${name}.png`);
}

const card = (tableId: string) => `.pw-kot-card[data-table="${tableId}"]`;
const cardState = async (tableId: string) => (await texts(`${card(tableId)} .pw-kot-badge, ${card(tableId)} .pw-kot-card-amount`)).join(' ');

async function openDashboard(): Promise<void> {
  await app.open('/app/home/01');
  await app.waitFor('[data-page="RestaurantDashboardPage"]');
  await app.waitFor(card('T1'));
}

async function openOrder(tableId: string): Promise<void> {
  await press('KOT', card(tableId));
  await app.waitFor('[data-page="OrderEntryPage"]');
  await app.waitFor('.pw-order-tile');
}

const table = async (id: string) => (await rows('SELECT status, curr_value, is_active, table_name, table_type FROM restro_tables WHERE id = ?', [id]))[0];
const tickets = (tableId: string) =>
  rows("SELECT id, kot_sl_no, total_qnty, total_amount, item_count FROM restro_kot_master WHERE table_id = ? AND is_active = 'Y' ORDER BY kot_sl_no", [tableId]);
const ticketLines = (kotId: string) =>
  rows("SELECT item_name, qnty_billed, amount, table_id FROM restro_kot_items WHERE kot_master_id = ? AND is_active = 'Y' ORDER BY rowid", [kotId]);

beforeAll(async () => {
  floor = await OrderWindow.start(COMPANY);
  app = floor.app;
  await floor.seed(MENU, [
    ['T1', 'HALL'],
    ['T2', 'HALL'],
    ['T3', 'GARDEN'],
  ]);
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe('taking orders in the window', () => {
  let firstKot = '';

  it('takes a three-line order on a table, saves and prints it, and the card shows the table live', async () => {
    await openDashboard();
    const pdfsBefore = new Set(printedPdfNames());
    await openOrder('T1');
    await until(() => texts('[data-field="table"]'), ['T1']);
    expect(await app.executeScript<boolean>('return document.querySelector("button[name=save-kot]").disabled')).toBe(true);

    // A category shows its items; a variant tile names its variant.
    await app.click('[data-cat="C2"]');
    await until(() => texts('.pw-order-tile-name'), ['BUTTER NAAN']);
    await app.click('[data-cat="G1"]');
    await until(async () => (await texts('.pw-order-tile')).length, 5);

    await app.click('[data-price="P1H"]');
    await app.click('[data-price="P1H"]');
    await app.click('[data-price="P2"]');
    // Search: several hits only show; Enter with exactly one adds it.
    await fill('input[name="item-search"]', 'a');
    await app.type('input[name="item-search"]', '\uE007');
    await until(() => texts('.pw-order-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)'), ['PANEER TIKKA HALF', 'DAL MAKHANI']);
    await fill('input[name="item-search"]', 'naan');
    await until(() => texts('.pw-order-tile-name'), ['BUTTER NAAN']);
    await app.type('input[name="item-search"]', '\uE007');

    await until(() => texts('.pw-order-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)'), ['PANEER TIKKA HALF', 'DAL MAKHANI', 'BUTTER NAAN']);
    expect(await texts('.pw-order-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(3)')).toEqual(['2', '1', '1']);
    expect(await texts('[data-field="total-qty"], [data-field="grand-total"]')).toEqual(['4', '460.00']);
    await shot('order-entry');

    await press('SAVE + PRINT KOT');
    await until(pathname, '/app/home/01', 20000);
    await until(() => cardState('T1'), 'Live ₹460.00');

    const saved = await tickets('T1');
    expect(saved).toMatchObject([{ kot_sl_no: 1, total_qnty: 4, total_amount: 46000, item_count: 3 }]);
    firstKot = String(saved[0].id);
    expect(await ticketLines(firstKot)).toEqual([
      { item_name: 'PANEER TIKKA HALF', qnty_billed: 2, amount: 24000, table_id: 'T1' },
      { item_name: 'DAL MAKHANI', qnty_billed: 1, amount: 18000, table_id: 'T1' },
      { item_name: 'BUTTER NAAN', qnty_billed: 1, amount: 4000, table_id: 'T1' },
    ]);
    expect(await table('T1')).toMatchObject({ status: 1, curr_value: 46000 });

    if (cupsPdfFolder) {
      const printed = await printedPdfText(pdfsBefore, /PANEER TIKKA HALF[\s\S]*BUTTER NAAN/);
      expect(printed).toMatch(/KOT No:\s*1\b/);
      for (const line of ['PANEER TIKKA HALF', 'DAL MAKHANI', 'BUTTER NAAN', 'Table: T1', 'Spice Route Kitchen']) expect(printed).toContain(line);
    }
  });

  it('changes a quantity and deletes a line, and the totals follow', async () => {
    await press('VIEW', card('T1'));
    await app.waitFor('[data-page="PendingKotsPage"]');
    await until(() => texts('.pw-pending-card-title'), ['KOT # 1']);
    await app.click(`.pw-pending-card[data-kot="${firstKot}"] [aria-label="Edit KOT"]`);
    await app.waitFor('[data-page="EditKotPage"]');
    await until(() => texts('.pw-edit-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)'), ['PANEER TIKKA', 'DAL MAKHANI', 'BUTTER NAAN']);

    // DAL MAKHANI to 3; a typed 0 is refused with a message first.
    const edits = await app.findAll('.pw-edit-lines [aria-label="Change quantity"]');
    await app.click(edits[1]);
    await app.waitFor('[data-dialog="ChangeQuantityDialog"]');
    await fill('input[name="quantity"]', '0');
    await press('SAVE', '[data-dialog="ChangeQuantityDialog"]');
    await until(() => texts('[data-dialog="ChangeQuantityDialog"] .pw-field-error'), ['Quantity must be a whole number of at least 1']);
    await fill('input[name="quantity"]', '3');
    await until(() => texts('[data-field="qty-total"]'), ['540.00']);
    await press('SAVE', '[data-dialog="ChangeQuantityDialog"]');
    await until(async () => (await app.findAll('[data-dialog="ChangeQuantityDialog"]')).length, 0);
    await until(() => texts('[data-field="total"]'), ['820.00']);
    expect(await table('T1')).toMatchObject({ status: 1, curr_value: 82000 });

    // BUTTER NAAN goes.
    const deletes = await app.findAll('.pw-edit-lines [aria-label="Delete item"]');
    await app.click(deletes[2]);
    await press('DELETE ITEM', '[data-dialog="DeleteKotLineDialog"]');
    await until(() => texts('.pw-edit-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)'), ['PANEER TIKKA', 'DAL MAKHANI']);
    await until(() => texts('[data-field="total"]'), ['780.00']);
    await shot('edit-kot');
    expect(await tickets('T1')).toMatchObject([{ total_qnty: 5, total_amount: 78000, item_count: 3 }]);
    expect(await table('T1')).toMatchObject({ status: 1, curr_value: 78000 });
  });

  it('moves the ticket to another table, then merges two tables', async () => {
    // One ticket, from the edit page, to T2.
    await press('CHANGE TABLE', '[data-page="EditKotPage"] .pw-footer-bar');
    await app.waitFor('[data-dialog="ChangeKotTableDialog"]');
    await until(async () => (await texts('[data-dialog="ChangeKotTableDialog"] .pw-edit-table-name')).sort(), ['T2', 'T3']);
    await app.click('[data-dialog="ChangeKotTableDialog"] [data-table="T2"]');
    await press('CHANGE TABLE', '[data-dialog="ChangeKotTableDialog"]');
    await until(pathname, '/app/home/01', 20000);
    await until(() => cardState('T2'), 'Live ₹780.00');
    await until(() => cardState('T1'), 'Available');
    expect(await ticketLines(firstKot)).toMatchObject([{ table_id: 'T2' }, { table_id: 'T2' }]);

    // A second ticket on T3, then T3 merged into T2.
    await openOrder('T3');
    await app.click('[data-price="P4"]');
    await until(() => texts('[data-field="grand-total"]'), ['150.00']);
    await press('SAVE KOT');
    await until(pathname, '/app/home/01', 20000);
    await until(() => cardState('T3'), 'Live ₹150.00');
    await press('VIEW', card('T3'));
    await app.waitFor('[data-page="PendingKotsPage"]');
    await press('MERGE TABLE');
    await app.waitFor('[data-page="MergeTablePage"]');
    // Only other occupied tables are offered.
    await until(() => texts('.pw-edit-table-name'), ['T2']);
    expect(await app.executeScript<boolean>('return document.querySelector("button[name=move]").disabled')).toBe(true);
    await app.click('[data-table="T2"]');
    await press('CHANGE & MOVE KOT');
    await until(pathname, '/kot/T2/pending');
    await until(() => texts('.pw-pending-card-title'), ['KOT # 2', 'KOT # 1']);
    expect(await table('T2')).toMatchObject({ status: 1, curr_value: 93000 });
    expect(await table('T3')).toMatchObject({ status: 0, curr_value: 0 });

    // All of T2 to the vacant T1.
    await press('CHANGE TABLE');
    await app.waitFor('[data-page="ChangeTablePage"]');
    await until(async () => (await texts('.pw-edit-table-name')).sort(), ['T1', 'T3']);
    await app.click('[data-table="T1"]');
    await press('CHANGE & MOVE KOT');
    await until(pathname, '/kot/T2/pending');
    expect(await table('T1')).toMatchObject({ status: 1, curr_value: 93000 });
    expect(await table('T2')).toMatchObject({ status: 0, curr_value: 0 });
    expect((await tickets('T1')).map((t) => t.kot_sl_no)).toEqual([1, 2]);
  });

  it('takes a take-away order on the counter it sets up, and goes on to its invoice', async () => {
    await openDashboard();
    expect(await table(TAKE_AWAY_ID)).toBeUndefined();
    await press('TAKE AWAY');
    await app.waitFor('[data-page="OrderEntryPage"]');
    await until(() => texts('[data-field="table"]'), ['TAKE-AWAY']);
    await app.waitFor('[data-price="P3"]');
    await app.click('[data-price="P3"]');
    await app.click('[data-price="P3"]');
    await until(() => texts('[data-field="grand-total"]'), ['80.00']);
    await press('SAVE KOT');
    // The save goes on to the counter's invoice, which opens in the conversion's place.
    await app.waitFor('[data-page="SalesVoucherPage"]', 20000);
    expect(await pathname()).toMatch(/^\/vch\/[A-Za-z0-9]+\/102$/);
    const counter = await table(TAKE_AWAY_ID);
    expect(counter).toMatchObject({ table_name: 'TAKE-AWAY', table_type: 'TAKE-AWAY', is_active: 'H', curr_value: 8000, status: 2 });
    expect(await tickets(TAKE_AWAY_ID)).toMatchObject([{ kot_sl_no: 3, total_qnty: 2, total_amount: 8000 }]);
    // The hidden counter never shows on the floor.
    await openDashboard();
    expect(await texts(card(TAKE_AWAY_ID))).toEqual([]);
  });

  it('makes one ticket of a double press on SAVE', async () => {
    await openOrder('T3');
    await app.click('[data-price="P2"]');
    await until(() => texts('[data-field="grand-total"]'), ['180.00']);
    // Two presses in one go, before the page can redraw.
    await app.executeScript('const b = document.querySelector("button[name=save-kot]"); b.click(); b.click();');
    await until(pathname, '/app/home/01', 20000);
    await sleep(500);
    expect(await tickets('T3')).toMatchObject([{ kot_sl_no: 4, total_amount: 18000 }]);
    await until(() => cardState('T3'), 'Live ₹180.00');
  });
});
