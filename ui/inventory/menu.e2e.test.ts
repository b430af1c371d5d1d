// Building a menu from an empty company in the real window: a group and a
// category, an item with two priced variants, and the item list.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { pageDriver } from './pageDriver';

const COMPANY = `MENU${Date.now()}`;
const SESSION = JSON.stringify({ id: 'U1', companyId: COMPANY, companyName: 'Spice Route Kitchen', lastActive: Date.now() });

let app: App;
let d: ReturnType<typeof pageDriver>;

beforeAll(async () => {
  app = await startApp({ localStorage: { 'platewise.softuser': SESSION } });
  d = pageDriver(app);
  // The start-up route brings the new company's database up to date, then opens the home dashboard.
  await app.open('/');
  await d.waitFor(async () => (await d.pathname()) === '/app/home/01', 'the home dashboard');
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

describe('a menu built in the window', () => {
  it('adds a group and a category from the categories page', async () => {
    await app.open('/items/0/catlist');
    await app.waitFor('[data-page="CategoriesPage"]');
    await d.clickButton('ADD CATEGORY');
    await app.waitFor('[data-dialog="CategoryDialog"]');
    // The dialog reads its parent choices as it opens and starts from a blank record; typing goes in after that.
    await d.waitFor(async () => (await d.selectedText('Group')) === 'PRIMARY', 'the parent choices');

    // The root alone is refused as a parent.
    await d.fill('Category Name', 'starters');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => (await app.text('[role="dialog"] [role="alert"]')) === 'Category p_id cannot be 1. Please select a group.', 'the root refused');

    await app.click('[aria-label="Add group"]');
    await d.fill('Group Name', 'food');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => (await app.text('[role="dialog"] [role="alert"]')) === 'Group created successfully', 'the group saved');
    // Back on the category form (once the choices are read again), the new group offered and the root selected.
    await d.waitFor(async () => (await d.selectedText('Group')) === 'PRIMARY', 'the category form again');
    await d.choose('Group', 'FOOD');
    await d.fill('Category Name', 'starters');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => !(await d.dialogOpen()), 'the dialog to close');
    await d.waitFor(async () => (await d.gridRows()).length === 2, 'two rows');
    expect((await d.gridRows()).map((r) => r.slice(0, 4))).toEqual([
      ['1', 'STARTERS', '---', 'FOOD'],
      ['2', 'FOOD', '---', 'PRIMARY'],
    ]);
    await d.shot('categories');
    expect(await app.text('.pw-footer-bar')).toMatch(/TOTAL CATEGORIES :\s*2\s*GROUPS :\s*2/);
  });

  it('creates an item, prices two variants with their taxes, and finds it in the item list', async () => {
    await app.open('/items/0/list');
    await app.waitFor('[data-page="ItemListPage"]');
    await d.clickButton('NEW ITEM');
    await app.waitFor('[data-page="ItemFormPage"]');

    await d.clickButton('SAVE');
    await d.waitFor(async () => (await app.text('.pw-inv-form')).includes('Item Name is required'), 'the name check');
    await d.fill('Item Name', 'masala dosa');
    await d.fill('Item Code', 'MD1');
    await d.waitFor(async () => (await d.selectedText('Category')) === 'STARTERS', 'the category choice');
    await d.shot('item-form');
    await d.choose('Has Variants?', 'YES');
    await d.clickButton('SAVE');
    await d.waitFor(async () => /^\/items\/[A-Za-z0-9]{20}\/pricing$/.test(await d.pathname()), 'the pricing page');
    await app.waitFor('[data-section="prices"]');

    // The plain price: 200.00 with GST 18 % and service charge 5 % is 246.00 with tax.
    expect(await d.value('Sale Price (Incl. Tax)')).toBe('0.00');
    await d.fill('Sale Price (Excl. Tax)', '200');
    await d.fill('GST %', '18');
    await d.fill('SRV %', '5');
    await d.waitFor(async () => (await d.value('Sale Price (Incl. Tax)')) === '246.00', 'the price with tax 246.00');

    // A second variant, made on the spot: 300.00 with GST 5 % and service charge 10 %.
    await d.clickButton('ADD PRICE');
    await app.click('[aria-label="New"]');
    await app.waitFor('[data-dialog="AddVariantGroupDialog"]');
    await d.fill('Name', 'large');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => !(await d.dialogOpen()), 'the variant dialog to close');
    await d.waitFor(async () => app.executeScript<boolean>(`return [...document.querySelectorAll('option')].some((o) => o.textContent === 'LARGE')`), 'the new variant');
    await d.choose('Variant', 'LARGE');
    await d.fill('Sale Price (Excl. Tax)', '300');
    await d.fill('GST %', '5');
    await d.fill('SRV %', '10');
    await d.waitFor(async () => (await d.value('Sale Price (Incl. Tax)')) === '345.00', 'the price with tax 345.00');
    const priceTable = () =>
      app.executeScript<string[][]>(`return [...document.querySelectorAll('.pw-inv-prices tbody tr')].map((r) => [...r.cells].slice(0, 2).map((c) => c.textContent))`);
    await d.waitFor(async () => JSON.stringify(await priceTable()) === JSON.stringify([['PRIMARY', '246.00'], ['LARGE', '345.00']]), 'the two prices listed');
    await d.shot('pricing');

    await d.clickButton('SAVE ALL');
    // The form gave its place to the pricing page, so saving goes back to the list.
    await d.waitFor(async () => (await d.pathname()) === '/items/0/list', 'the item list');
    await app.waitFor('[data-page="ItemListPage"]');
    await d.waitFor(async () => (await d.gridRows()).length === 2, 'the two price rows');
    expect((await d.gridRows()).map((r) => r.slice(1, 9)).sort((a, b) => a[2].localeCompare(b[2]))).toEqual([
      ['MD1', 'MASALA DOSA', '', 'MENU-ITEM', 'STARTERS', '0.00', '18.00', '246.00'],
      ['MD1', 'MASALA DOSA', 'LARGE', 'MENU-ITEM', 'STARTERS', '0.00', '5.00', '345.00'],
    ]);
    await d.shot('items');
    await app.type('input[placeholder="Search by Item Name or Code..."]', 'dosa');
    expect((await d.gridRows()).length).toBe(2);
    await app.executeScript('const e = document.querySelector(arguments[0]); e.focus(); e.select();', ['input[placeholder="Search by Item Name or Code..."]']);
    await app.type('input[placeholder="Search by Item Name or Code..."]', 'idli');
    await d.waitFor(async () => (await d.gridRows()).length === 0, 'no rows for another name');
  });
});
