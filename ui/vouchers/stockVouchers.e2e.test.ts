// Purchases, production and consumption, voucher setup and the stock IO of
// an item in the real window against the real services: a purchase typed
// line by line, edited, given a supplier, printed into the CUPS PDF queue
// and emptied again; a production and consumption pair; a purchase type
// set to move no stock; and one item's movements reached from the item list.
//
// The printed PDF is checked when the test run's PDF queue is up
// (PLATEWISE_CUPS_PDF_OUT and LPDEST, set by scripts/test.sh).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatDate, monthRange } from '../db/formats';
import { DefaultLedgerIds } from '../db/seeds';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { cupsPdfFolder, printedPdfNames, printedPdfText } from '../testing/cupsPdf';
import { stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

const COMPANY = `STK${Date.now()}`;
let w: OrderWindow;
let app: App;

/** Raw materials: [id, name, unit, decimals, opening stock in stock units]. */
const STOCK: [string, string, string, number, number][] = [
  ['RICE', 'BASMATI RICE', 'KG', 3, 10000],
  ['SUGAR', 'SUGAR', 'KG', 3, 0],
  ['FLOUR', 'WHEAT FLOUR', 'KG', 3, 1000],
  ['PASTE', 'GINGER PASTE', 'KG', 3, 0],
];

async function seedStock(): Promise<void> {
  for (const [id, name, unit, decimals, opening] of STOCK) {
    await w.sql(
      "INSERT INTO restro_inventory_master (id, cid, item_type, item_type_name, item_code, short_name, item_name, group_id, cat_id, group_name, cat_name, unit, unit_decimal, is_active) VALUES (?, ?, 3, 'RAW MATERIAL', ?, '', ?, 'G1', 'C1', 'STORES', 'DRY', ?, ?, 'Y')",
      [`I-${id}`, COMPANY, id, name, unit, decimals],
    );
    await w.sql(
      "INSERT INTO restro_inventory_price_n_stk (id, item_id, item_type, item_type_name, item_code, short_name, item_name, group_id, cat_id, group_name, cat_name, variant_group, variant_name, unit, unit_decimal, gst_p, opening_stock, closing_stock, cid, is_active) VALUES (?, ?, 3, 'RAW MATERIAL', ?, '', ?, 'G1', 'C1', 'STORES', 'DRY', '1', 'PRIMARY', ?, ?, 500, ?, ?, ?, 'Y')",
      [`P-${id}`, `I-${id}`, id, name, unit, decimals, opening, opening, COMPANY],
    );
  }
}

const rows = (query: string, values: unknown[] = []) => w.rows(query, values);
const closing = async (id: string) => Number((await rows('SELECT closing_stock FROM restro_inventory_price_n_stk WHERE id = ?', [`P-${id}`]))[0].closing_stock);
const value = (css: string) => app.executeScript<string>('return document.querySelector(arguments[0]).value', [css]);
const texts = (css: string) => w.texts(css);
const gridNames = (scope: string) => texts(`${scope} .pw-vch-lines .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)`);
const title = async () => (await texts('.pw-page-header h1'))[0] ?? '';

/** A picture of the window for a look by eye, when $PLATEWISE_STOCK_SHOT names a file prefix. */
async function shot(name: string): Promise<void> {
  if (!process.env.PLATEWISE_STOCK_SHOT) return;
  await sleep(300);
  await app.screenshot(`${process.env.PLATEWISE_STOCK_SHOT}-${name}.png`);
}

/** Sets a select or date input the way a person's choice does, so React sees the change. */
async function choose(css: string, chosen: string): Promise<void> {
  await app.executeScript(
    `const el = document.querySelector(arguments[0]);
     const proto = el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
     Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, arguments[1]);
     el.dispatchEvent(new Event('input', { bubbles: true }));
     el.dispatchEvent(new Event('change', { bubbles: true }));`,
    [css, chosen],
  );
}

/** Picks an item in the picker of `scope` by what is typed. */
async function pick(scope: string, search: string): Promise<void> {
  await app.waitFor(`${scope} input[name="item-search"]`);
  await w.fill(`${scope} input[name="item-search"]`, search);
  await app.waitFor(`${scope} [data-part="StockItemPicker"] button[aria-label="Add item"]`);
  await app.click(`${scope} [data-part="StockItemPicker"] button[aria-label="Add item"]`);
  await app.waitFor(`${scope} [data-part="CostLineEditor"] input[name="qnty"]`);
}

/** One line through the cost line editor: quantity, then the cost before tax. */
async function addLine(scope: string, search: string, qty: string, costExcl: string): Promise<void> {
  await pick(scope, search);
  await w.fill(`${scope} input[name="qnty"]`, qty);
  await w.fill(`${scope} input[name="cost_excl"]`, costExcl);
  await w.press('SAVE', `${scope} [data-part="CostLineEditor"]`);
  await until(async () => (await app.findAll(`${scope} [data-part="CostLineEditor"]`)).length, 0);
}

beforeAll(async () => {
  w = await OrderWindow.start(COMPANY);
  app = w.app;
  await seedStock();
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const PURCHASE = '[data-page="PurchaseVoucherPage"]';

describe('a purchase', () => {
  it('is typed, numbered, edited, given a supplier, printed and emptied again', async () => {
    await app.open('/vch/0/107');
    await app.waitFor(`${PURCHASE} input[name="item-search"]`);
    expect(await title()).toBe('PURCHASE (NEW)');

    await pick(PURCHASE, 'basmati');
    await w.fill('input[name="qnty"]', '1.23456');
    expect(await value('input[name="qnty"]')).toBe('1.234');
    await w.fill('input[name="qnty"]', '3');
    await w.fill('input[name="cost_excl"]', '100.00');
    expect([await value('input[name="cost_incl"]'), await value('input[name="amount"]')]).toEqual(['105.00', '315.00']);
    await w.fill('input[name="cost_incl"]', '1');
    await w.fill('input[name="amount"]', '315.00');
    expect([await value('input[name="cost_incl"]'), await value('input[name="cost_excl"]')]).toEqual(['105.00', '100.00']);
    await w.fill('input[name="qnty"]', '0');
    expect(await app.executeScript<boolean>('return document.querySelector("button[name=save-line]").disabled')).toBe(true);
    await w.fill('input[name="qnty"]', '3');
    await shot('cost-line');
    await w.press('SAVE', '[data-part="CostLineEditor"]');
    await until(() => gridNames(PURCHASE), ['BASMATI RICE']);
    await until(async () => /^PURCHASE #\d{4}-\d{2}\/1$/.test(await title()), true);
    expect(await closing('RICE')).toBe(13000);
    const [header] = await rows("SELECT id, vch_no FROM restro_vch_master WHERE vch_type = 107");
    expect(await title()).toBe(`PURCHASE #${header.vch_no}`);

    await addLine(PURCHASE, 'sugar', '5', '40');
    expect(await closing('SUGAR')).toBe(5000);
    await app.click(`${PURCHASE} .pw-vch-lines .pw-grid-row:nth-child(2) button[title="Edit line"]`);
    await until(async () => (await texts('[data-part="CostLineEditor"] .pw-vch-editor-item'))[0], 'EDIT : SUGAR');
    await w.fill('input[name="qnty"]', '3');
    await w.press('UPDATE', '[data-part="CostLineEditor"]');
    await until(async () => (await app.findAll('[data-part="CostLineEditor"]')).length, 0);
    expect(await closing('SUGAR')).toBe(3000);
    await until(async () => (await texts(`${PURCHASE} [data-field="grand_total"]`))[0], '441.00');

    await app.click('button[title="Edit supplier"]');
    await app.waitFor('[data-dialog="EditSupplierDialog"] select[name="supplier"] option:nth-child(2)');
    await choose('[data-dialog="EditSupplierDialog"] select[name="supplier"]', DefaultLedgerIds.SUPPLIER);
    await until(async () => (await rows('SELECT ledger_id FROM restro_vch_master WHERE id = ?', [header.id]))[0].ledger_id, DefaultLedgerIds.SUPPLIER);
    await w.fill('input[name="bill_no"]', 'INV-77');
    await choose('input[name="bill_dt"]', '2025-03-10');
    await shot('supplier');
    await until(async () => (await rows('SELECT bill_no, bill_dt FROM restro_vch_master WHERE id = ?', [header.id]))[0], { bill_no: 'INV-77', bill_dt: '2025-03-10' });
    const [party] = await rows('SELECT p.ledger_id, p.credit FROM app_ledger_account p JOIN restro_vch_master m ON p.id = m.acid_party WHERE m.id = ?', [header.id]);
    expect(party).toEqual({ ledger_id: DefaultLedgerIds.SUPPLIER, credit: 44100 });
    await w.press('SAVE', '[data-dialog="EditSupplierDialog"]');
    await until(async () => (await app.findAll('[data-dialog="EditSupplierDialog"]')).length, 0);
    expect((await texts(`${PURCHASE} [data-field="bill_dt"]`))[0]).toBe('10-03-2025');
    await shot('purchase');

    if (cupsPdfFolder) {
      const before = new Set(printedPdfNames());
      await w.press('PRINT', `${PURCHASE} .pw-vch-footer`);
      expect(await printedPdfText(before, new RegExp(String(header.vch_no).replace(/\//g, '\\/')))).toContain(String(header.vch_no));
    }

    for (const name of ['SUGAR', 'BASMATI RICE']) {
      await app.click(`${PURCHASE} .pw-vch-lines .pw-grid-row:last-child button[title="Remove line"]`);
      await until(async () => (await texts('.pw-confirm-message')).join(' ').includes(`Remove "${name}" from this purchase?`), true);
      await w.press('Delete');
      await until(async () => (await gridNames(PURCHASE)).includes(name), false);
    }
    expect(await title()).toBe(`PURCHASE #${header.vch_no}`);
    expect([await closing('RICE'), await closing('SUGAR')]).toEqual([10000, 0]);
    expect(await rows('SELECT vch_no, grand_total FROM restro_vch_master WHERE id = ?', [header.id])).toEqual([{ vch_no: header.vch_no, grand_total: 0 }]);
    expect(await app.executeScript<boolean>('return document.querySelector("button[name=delete]").disabled')).toBe(false);
  });
});

describe('production and consumption', () => {
  const PRODUCTION = '[data-type="115"]';
  const CONSUMPTION = '[data-type="116"]';
  it('stores each voucher of the pair on its own first line and reopens both', async () => {
    const pid = `PAIR${Date.now()}`;
    await app.open(`/vch/${pid}/115`);
    await app.waitFor(`${PRODUCTION} input[name="item-search"]`);
    expect((await texts(`${PRODUCTION} .pw-stk-empty`))[0]).toBe('No items added yet. Search and pick an item above.');
    await addLine(PRODUCTION, 'ginger', '2', '150');
    await until(() => gridNames(PRODUCTION), ['GINGER PASTE']);
    expect(await rows('SELECT vch_type FROM restro_vch_master WHERE pid = ?', [pid])).toEqual([{ vch_type: 115 }]);
    expect((await texts(`${CONSUMPTION} .pw-stk-panel-sub`))[0]).toMatch(/^\(NEW\)/);
    expect(await closing('PASTE')).toBe(2000);

    await addLine(CONSUMPTION, 'basmati', '0.25', '90');
    await until(() => gridNames(CONSUMPTION), ['BASMATI RICE']);
    expect(await closing('RICE')).toBe(9750);

    await app.open('/app/home/01');
    await app.waitFor('.pw-kot-card, [data-page]');
    await app.open(`/vch/${pid}/116`);
    await until(() => gridNames(PRODUCTION), ['GINGER PASTE']);
    await until(() => gridNames(CONSUMPTION), ['BASMATI RICE']);
    expect((await texts(`${CONSUMPTION} .pw-stk-panel-sub`))[0]).toMatch(/^#\d{4}-\d{2}\/1 .•. 1 item$/);
    await shot('production');
  });
});

describe('voucher setup', () => {
  it('a purchase type set to move no stock: new purchases move none, older ones keep theirs', async () => {
    const [older] = await rows("SELECT id, io_type FROM restro_vch_master WHERE vch_type = 107");
    await app.open('/settings/0/voucher');
    await app.waitFor('[data-page="VoucherSetupPage"] .pw-grid-body .pw-grid-row');
    const pressEdit = async (name: string) =>
      app.executeScript(
        `const row = [...document.querySelectorAll('[data-page="VoucherSetupPage"] .pw-grid-body .pw-grid-row')].find((r) => r.children[1].textContent === arguments[0]);
         row.querySelector('button[title="Edit Voucher"]').click();`,
        [name],
      );
    await pressEdit('PAYMENT');
    await sleep(200);
    expect(await app.findAll('[data-part="VoucherSetupForm"]')).toHaveLength(0);
    await pressEdit('PURCHASE');
    await app.waitFor('[data-part="VoucherSetupForm"] select[name="stock"]');
    await choose('[data-part="VoucherSetupForm"] select[name="stock"]', 'N');
    await shot('setup');
    await w.press('SAVE', '[data-part="VoucherSetupForm"]');
    await until(async () => (await rows('SELECT stock FROM app_vch_setup WHERE sl_no = 107'))[0].stock, 'N');

    const before = await closing('FLOUR');
    await app.open('/vch/0/107');
    await addLine(PURCHASE, 'wheat', '7', '30');
    await until(() => gridNames(PURCHASE), ['WHEAT FLOUR']);
    expect(await closing('FLOUR')).toBe(before);
    expect(await rows("SELECT io_type FROM restro_vch_master WHERE vch_type = 107 ORDER BY sl_no")).toEqual([{ io_type: 'I' }, { io_type: 'N' }]);
    expect(older.io_type).toBe('I');
    await w.sql("UPDATE app_vch_setup SET stock = 'I' WHERE sl_no = 107");
  });
});

describe('one item through "Transactions"', () => {
  it('shows opening 1, inward 3.5, outward 0.5 and closing 4', async () => {
    await app.open('/vch/0/107');
    await addLine(PURCHASE, 'wheat', '1.5', '30');
    await addLine(PURCHASE, 'wheat', '2', '30');
    await app.open(`/vch/PAIRF${Date.now()}/116`);
    await addLine('[data-type="116"]', 'wheat', '0.5', '30');

    await app.open('/items/0/list');
    await app.waitFor('[data-page="ItemListPage"] .pw-grid-body .pw-grid-row');
    await app.executeScript(
      `const row = [...document.querySelectorAll('[data-page="ItemListPage"] .pw-grid-body .pw-grid-row')].find((r) => r.textContent.includes('WHEAT FLOUR'));
       row.querySelector('button[title="Actions"]').click();`,
    );
    await app.waitFor('.pw-menu-item');
    await app.executeScript(`[...document.querySelectorAll('.pw-menu-item')].find((m) => m.textContent.includes('Transactions')).click();`);
    await until(() => w.pathname(), '/items/I-FLOUR/stkio');
    const figure = async (name: string) => (await texts(`[data-page="ItemStockIoPage"] [data-field="${name}"]`))[0];
    await until(async () => [await figure('opening'), await figure('inward'), await figure('outward'), await figure('closing')], ['1 KG', '3.5 KG', '0.5 KG', '4 KG']);
    expect(await title()).toBe('WHEAT FLOUR');
    await shot('stock-io');
    // The purchase of 7 KG made while the type moved no stock is listed in neither column.
    const lines = await texts('[data-page="ItemStockIoPage"] .pw-grid-body .pw-grid-row');
    expect(lines).toHaveLength(4);
    // Dates read DD-MM-YYYY here as everywhere, in the grid and in the period's own fields.
    const today = formatDate(Date.now());
    expect(await texts('[data-page="ItemStockIoPage"] .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(2)')).toEqual([today, today, today, today]);
    const periodFields = () => app.executeScript<string[]>('return [...document.querySelectorAll(".pw-period-toolbar input.pw-date")].map((f) => f.value)');
    expect(await periodFields()).toEqual(monthRange().map(formatDate));
    await app.open('/items/0/itemio');
    await app.waitFor('[data-page="AllItemsStockIoPage"] .pw-grid-body .pw-grid-row');
    expect(await periodFields()).toEqual(monthRange().map(formatDate));
    await shot('all-items');
  });
});
