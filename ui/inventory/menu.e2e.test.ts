// Building a menu from an empty company in the real window: a group and a
// category, an item with two priced variants, and the item list.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { formDriver } from '../testing/formDriver';

const COMPANY = `MENU${Date.now()}`;
const SESSION = JSON.stringify({ id: 'U1', companyId: COMPANY, companyName: 'Spice Route Kitchen', lastActive: Date.now() });

let app: App;

beforeAll(async () => {
  app = await startApp({ localStorage: { 'platewise.softuser': SESSION } });
  // The start-up route brings the new company's database up to date, then opens the home dashboard.
  await app.open('/');
  await waitFor(async () => (await pathname()) === '/app/home/01', 'the home dashboard');
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const pathname = () => app.executeScript<string>('return location.pathname');

const { waitFor, field, fill, choose, value, selectedText, clickButton, gridRows } = formDriver(() => app);

/** Pictures of the pages for a look by eye, when PLATEWISE_MENU_SHOTS names a folder. */
async function shot(name: string): Promise<void> {
  const folder = process.env.PLATEWISE_MENU_SHOTS;
  if (!folder) return;
  // The window's picture trails the page by a few frames.
  await new Promise((r) => setTimeout(r, 500));
  await app.screenshot(`${folder}/${name}.png`);
}

const dialogOpen = () => app.executeScript<boolean>('return !!document.querySelector(\'[role="dialog"]\')');

describe('a menu built in the window', () => {
  it('adds a group and a category from the categories page', async () => {
    await app.open('/items/0/catlist');
    await app.waitFor('[data-page="CategoriesPage"]');
    await clickButton('ADD CATEGORY');
    await app.waitFor('[data-dialog="CategoryDialog"]');
    // The dialog reads its parent choices as it opens and starts from a blank record; typing goes in after that.
    await waitFor(async () => (await selectedText('Group')) === 'PRIMARY', 'the parent choices');

    // The root alone is refused as a parent.
    await fill('Category Name', 'starters');
    await clickButton('SAVE', 'dialog');
    await waitFor(async () => (await app.text('[role="dialog"] [role="alert"]')) === 'Category p_id cannot be 1. Please select a group.', 'the root refused');

    await app.click('[aria-label="Add group"]');
    await fill('Group Name', 'food');
    await clickButton('SAVE', 'dialog');
    await waitFor(async () => (await app.text('[role="dialog"] [role="alert"]')) === 'Group created successfully', 'the group saved');
    // Back on the category form (once the choices are read again), the new group offered and the root selected.
    await waitFor(async () => (await selectedText('Group')) === 'PRIMARY', 'the category form again');
    await choose('Group', 'FOOD');
    await fill('Category Name', 'starters');
    await clickButton('SAVE', 'dialog');
    await waitFor(async () => !(await dialogOpen()), 'the dialog to close');
    await waitFor(async () => (await gridRows()).length === 2, 'two rows');
    expect((await gridRows()).map((r) => r.slice(0, 4))).toEqual([
      ['1', 'STARTERS', '---', 'FOOD'],
      ['2', 'FOOD', '---', 'PRIMARY'],
    ]);
    await shot('categories');
    expect(await app.text('.pw-footer-bar')).toMatch(/TOTAL CATEGORIES :\s*2\s*GROUPS :\s*2/);
  });

  it('creates an item, prices two variants with their taxes, and finds it in the item list', async () => {
    await app.open('/items/0/list');
    await app.waitFor('[data-page="ItemListPage"]');
    await clickButton('NEW ITEM');
    await app.waitFor('[data-page="ItemFormPage"]');

    await clickButton('SAVE');
    await waitFor(async () => (await app.text('.pw-inv-form')).includes('Item Name is required'), 'the name check');
    await fill('Item Name', 'masala dosa');
    await fill('Item Code', 'MD1');
    await waitFor(async () => (await selectedText('Category')) === 'STARTERS', 'the category choice');
    await shot('item-form');
    await choose('Has Variants?', 'YES');
    await clickButton('SAVE');
    await waitFor(async () => /^\/items\/[A-Za-z0-9]{20}\/pricing$/.test(await pathname()), 'the pricing page');
    await app.waitFor('[data-section="prices"]');

    // The plain price: 200.00 with GST 18 % and service charge 5 % is 246.00 with tax.
    expect(await value('Sale Price (Incl. Tax)')).toBe('0.00');
    await fill('Sale Price (Excl. Tax)', '200');
    await fill('GST %', '18');
    await fill('SRV %', '5');
    await waitFor(async () => (await value('Sale Price (Incl. Tax)')) === '246.00', 'the price with tax 246.00');

    // A second variant, made on the spot: 300.00 with GST 5 % and service charge 10 %.
    await clickButton('ADD PRICE');
    await app.click('[aria-label="New"]');
    await app.waitFor('[data-dialog="AddVariantGroupDialog"]');
    await fill('Name', 'large');
    await clickButton('SAVE', 'dialog');
    await waitFor(async () => !(await dialogOpen()), 'the variant dialog to close');
    await waitFor(async () => app.executeScript<boolean>(`return [...document.querySelectorAll('option')].some((o) => o.textContent === 'LARGE')`), 'the new variant');
    await choose('Variant', 'LARGE');
    await fill('Sale Price (Excl. Tax)', '300');
    await fill('GST %', '5');
    await fill('SRV %', '10');
    await waitFor(async () => (await value('Sale Price (Incl. Tax)')) === '345.00', 'the price with tax 345.00');
    const priceTable = () =>
      app.executeScript<string[][]>(`return [...document.querySelectorAll('.pw-inv-prices tbody tr')].map((r) => [...r.cells].slice(0, 2).map((c) => c.textContent))`);
    await waitFor(async () => JSON.stringify(await priceTable()) === JSON.stringify([['PRIMARY', '246.00'], ['LARGE', '345.00']]), 'the two prices listed');
    await shot('pricing');

    await clickButton('SAVE ALL');
    // The form gave its place to the pricing page, so saving goes back to the list.
    await waitFor(async () => (await pathname()) === '/items/0/list', 'the item list');
    await app.waitFor('[data-page="ItemListPage"]');
    await waitFor(async () => (await gridRows()).length === 2, 'the two price rows');
    expect((await gridRows()).map((r) => r.slice(1, 9)).sort((a, b) => a[2].localeCompare(b[2]))).toEqual([
      ['MD1', 'MASALA DOSA', '', 'MENU-ITEM', 'STARTERS', '0.00', '18.00', '246.00'],
      ['MD1', 'MASALA DOSA', 'LARGE', 'MENU-ITEM', 'STARTERS', '0.00', '5.00', '345.00'],
    ]);
    await shot('items');
    await app.type('input[placeholder="Search by Item Name or Code..."]', 'dosa');
    expect((await gridRows()).length).toBe(2);
    await app.executeScript('const e = document.querySelector(arguments[0]); e.focus(); e.select();', ['input[placeholder="Search by Item Name or Code..."]']);
    await app.type('input[placeholder="Search by Item Name or Code..."]', 'idli');
    await waitFor(async () => (await gridRows()).length === 0, 'no rows for another name');
  });
});
