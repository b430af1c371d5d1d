// The rest of the menu in the real window, on an empty company: items come in
// from a workbook, a dish gets its recipe, closing stock is rebuilt from
// vouchers and read, an add-on and a variant are kept, and the exported
// template imports back.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import * as XLSX from '@e965/xlsx';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { formDriver } from '../testing/formDriver';

const COMPANY = `STOCK${Date.now()}`;
const SESSION = JSON.stringify({ id: 'U1', companyId: COMPANY, companyName: 'Spice Route Kitchen', lastActive: Date.now() });
const DB = `sqlite:${COMPANY}.db`;

let app: App;
const d = {
  ...formDriver(() => app),
  pathname: () => app.executeScript<string>('return location.pathname'),
  dialogOpen: () => app.executeScript<boolean>('return !!document.querySelector(\'[role="dialog"]\')'),
};

beforeAll(async () => {
  app = await startApp({ localStorage: { 'platewise.softuser': SESSION } });
  await app.open('/');
  await d.waitFor(async () => (await d.pathname()) === '/app/home/01', 'the home dashboard');
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

async function sql(query: string, values: unknown[] = []): Promise<unknown> {
  await app.invoke('plugin:sql|load', { db: DB });
  const answer = await app.invoke(/^\s*select/i.test(query) ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values });
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

function workbook(): string {
  const rows = [
    ['item_code', 'item_name', 'group_name', 'cat_name', 'unit', 'item_type', 'price_excl_tax', 'gst_p'],
    ['D1', 'dal makhani', 'Food', 'Mains', 'PLATE', '0', '180', '5'],
    ['R1', 'onion', 'Kitchen', 'Stores', 'kg', '3', '', ''],
    ['R2', 'ghee', 'Kitchen', 'Stores', 'GMS', '3', '', ''],
  ];
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'items');
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-import-')), 'menu.xlsx');
  writeFileSync(file, new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer));
  return file;
}

describe('menu and stock in the window', () => {
  it('imports a workbook through the file input, with progress and a summary, and lists the items', async () => {
    await app.open('/import/0/data');
    await app.waitFor('[data-page="ImportDataPage"]');
    await d.choose('Import Type', 'Inventory');
    await app.type(await app.find('[data-input="import-file"]'), workbook());
    await d.waitFor(async () => (await app.text('.pw-inv-chosen-file')).includes('menu.xlsx'), 'the chosen file');
    // Every status the run shows is kept, however briefly it stands.
    await app.executeScript(`window.__seen = [];
      new MutationObserver(() => {
        const p = document.querySelector('[data-section="import-progress"]');
        if (p) window.__seen.push(p.textContent);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });`);
    await d.clickButton('Import');
    await app.waitFor('[data-section="import-summary"]');
    expect(await app.text('[data-section="import-summary"]')).toMatch(/Inserted 3 item\(s\)\.\s*Created: 2 group\(s\), 2 categories, 0 variant\(s\)\./);
    const seen = await app.executeScript<string[]>('return window.__seen');
    expect(seen.some((t) => t.includes('Importing items...') || t.includes('Validating file...'))).toBe(true);

    await app.open('/items/0/list');
    await d.waitFor(async () => (await d.gridRows()).length === 3, 'the three items');
    expect((await d.gridRows()).map((r) => [r[2], r[4], r[8]])).toEqual([
      ['DAL MAKHANI', 'MENU-ITEM', '189.00'],
      ['GHEE', 'RAW MATERIAL', '0.00'],
      ['ONION', 'RAW MATERIAL', '0.00'],
    ]);
  });

  it('makes a recipe from a dish search and an ingredient search', async () => {
    await app.open('/items/0/bom');
    await app.waitFor('[data-page="BomListPage"]');
    await d.clickButton('NEW BOM');
    await app.waitFor('[data-page="RecipeFormPage"]');
    await d.fill('Search Dish (Menu Item)', 'dal');
    await app.click(await app.waitFor('[aria-label="Search Dish (Menu Item)"] button'));
    await d.waitFor(async () => (await app.text('.pw-inv-chosen')).includes('DAL MAKHANI'), 'the chosen dish');
    // A plate has no decimals: 1.5 reads as 1, then 4 makes 14.
    await d.fill('Yield Quantity', '1.5');
    expect(await d.value('Yield Quantity')).toBe('1');
    await d.fill('Yield Quantity', '4');
    await d.fill('Search Raw Material', 'oni');
    await app.click(await app.waitFor('[aria-label="Search Raw Material"] button'));
    await d.fill('Search Raw Material', 'gh');
    await app.click(await app.waitFor('[aria-label="Search Raw Material"] button'));
    await d.waitFor(async () => (await app.findAll('.pw-inv-lines tbody tr')).length === 2, 'two ingredients');
    await app.executeScript(`const f = document.querySelector('[aria-label="Quantity of ONION"]'); f.focus(); f.select();`);
    await app.type('[aria-label="Quantity of ONION"]', '0.2505');
    expect(await app.executeScript<string>(`return document.querySelector('[aria-label="Quantity of ONION"]').value`)).toBe('0.250');
    await d.clickButton('SAVE RECIPE');
    await app.waitFor('[data-page="BomListPage"]');
    await d.waitFor(async () => (await d.gridRows()).length === 1, 'the recipe listed');
    expect((await d.gridRows())[0].slice(0, 4)).toEqual(['1', 'DAL MAKHANI', '4', 'PLATE']);
    expect(await sql("SELECT item_name, qnty FROM restro_inventory_bom_items WHERE is_active = 'Y' ORDER BY item_name")).toEqual([
      { item_name: 'GHEE', qnty: 1 },
      { item_name: 'ONION', qnty: 0.25 },
    ]);
  });

  it('rebuilds closing stock from vouchers in the dialog and shows the figures', async () => {
    const [onion] = (await sql("SELECT id, item_id FROM restro_inventory_price_n_stk WHERE item_name = 'ONION'")) as { id: string; item_id: string }[];
    for (const [id, io, qty, value] of [['P1', 'I', 5000, 100000], ['S1', 'O', 1500, 45000]] as const) {
      await sql('INSERT INTO restro_vch_master (id, cid, io_type, is_active) VALUES (?, ?, ?, ?)', [id, COMPANY, io, 'Y']);
      await sql(
        'INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, qnty_shipped, item_total_excl, is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)',
        [`${id}L1`, COMPANY, id, io, onion.item_id, onion.id, qty, value, 'Y'],
      );
    }
    await app.open('/items/0/closing');
    await app.waitFor('[data-page="ClosingStockPage"]');
    await d.waitFor(async () => (await d.gridRows()).length === 3, 'the three rows');
    await d.clickButton('RECONCILE');
    await app.waitFor('[data-dialog="StockReconcileDialog"]');
    expect(await app.text('[data-dialog="StockReconcileDialog"]')).toContain('3 items to reconcile');
    await d.clickButton('START RECONCILIATION', 'dialog');
    await d.waitFor(async () => !(await d.dialogOpen()), 'the dialog to close itself');
    await d.waitFor(async () => (await d.gridRows()).some((r) => r[2] === 'ONION' && r[8] === '3.500 KG'), 'the rebuilt onion');
    const onionRow = (await d.gridRows()).find((r) => r[2] === 'ONION')!;
    expect(onionRow.slice(5, 11)).toEqual(['0.000 KG', '5.000 KG', '1.500 KG', '3.500 KG', '0.00', '550.00']);
    expect(await app.text('.pw-footer-bar')).toMatch(/TOTAL ITEMS :\s*3.*NEGATIVE :\s*0.*STOCK VALUE :\s*550\.00/s);
  });

  it('adds an add-on under a new group, and a variant', async () => {
    await app.open('/items/0/addons');
    await app.waitFor('[data-page="AddonListPage"]');
    await d.clickButton('NEW ADD-ON');
    await app.waitFor('[data-page="AddonFormPage"]');
    await d.fill('Name', 'extra cheese');
    await d.clickButton('ADD');
    await app.waitFor('[data-dialog="AddVariantGroupDialog"]');
    expect(await app.text('[data-dialog="AddVariantGroupDialog"] .pw-modal-title')).toBe('ADD ADD-ON GROUP');
    await d.fill('Name', 'extras');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => !(await d.dialogOpen()), 'the group dialog to close');
    await d.waitFor(async () => (await d.selectedText('Group')) === 'EXTRAS', 'the new group chosen');
    await d.fill('Sale Excl', '20');
    await d.fill('GST %', '5');
    await d.clickButton('SAVE');
    await app.waitFor('[data-page="AddonListPage"]');
    await d.waitFor(async () => (await d.gridRows()).length === 1, 'the add-on listed');
    expect((await d.gridRows())[0].slice(1, 6)).toEqual(['EXTRA CHEESE', 'EXTRAS', '0.00', '5.00%', '₹21.00']);

    await app.open('/items/0/variants');
    await app.waitFor('[data-page="VariantGroupsPage"]');
    await d.clickButton('NEW VARIANT');
    await app.waitFor('[data-dialog="AddVariantGroupDialog"]');
    await d.fill('Name', 'half');
    await d.clickButton('SAVE', 'dialog');
    await d.waitFor(async () => (await d.gridRows()).length === 1, 'the variant listed');
    expect((await d.gridRows())[0].slice(1, 5)).toEqual(['HALF', '---', 'YES', 'NO']);
    await app.click('[aria-label="View variant"]');
    await app.waitFor('[data-page="VariantGroupFormPage"]');
    await d.waitFor(async () => (await d.value('Variant Name')) === 'HALF', 'the variant read');
    await app.type(await d.field('Has Pricing?'), 'n');
    await d.waitFor(async () => (await d.value('Has Pricing?')) === 'N', 'pricing off');
    await d.clickButton('SAVE');
    await app.waitFor('[data-page="VariantGroupsPage"]');
    await d.waitFor(async () => (await d.gridRows())[0]?.[3] === 'NO', 'pricing off in the list');
  });

  it('exports the inventory template and imports it back as a second set, the add-on in its add-on group', async () => {
    const itemCount = async () => Number(((await sql("SELECT COUNT(*) AS n FROM restro_inventory_master WHERE is_active = 'Y'")) as { n: number }[])[0].n);
    const before = await itemCount();
    await app.open('/import/0/data');
    await app.waitFor('[data-page="ImportDataPage"]');
    await d.choose('Import Type', 'Inventory');
    await d.clickButton('Download Template');
    await d.waitFor(async () => (await d.dialogOpen()) && (await d.value('Directory')) !== '', 'the export dialog with its folder');
    expect(await d.value('File Name')).toBe('inventory_import_template');
    // The window's home is made for the run and has no desktop folder yet.
    mkdirSync(await d.value('Directory'), { recursive: true });
    const file = path.join(await d.value('Directory'), 'inventory_import_template.xlsx');
    await d.clickButton('Export', 'dialog');
    await d.waitFor(async () => !(await d.dialogOpen()), 'the export to finish');

    await app.type(await app.find('[data-input="import-file"]'), file);
    await d.waitFor(async () => (await app.text('.pw-inv-chosen-file')).includes('inventory_import_template.xlsx'), 'the chosen template');
    await d.clickButton('Import');
    await app.waitFor('[data-section="import-summary"]');
    expect(await app.text('[data-section="import-summary"]')).toMatch(new RegExp(`Inserted ${before} item\\(s\\)\\.\\s*Created: 0 group\\(s\\), 0 categories, 0 variant\\(s\\)\\.`));
    expect(await itemCount()).toBe(2 * before);
    expect(await sql("SELECT COUNT(*) AS n FROM restro_inventory_category WHERE cat_name = 'PRIMARY'")).toEqual([{ n: 0 }]);

    await app.open('/items/0/addons');
    await app.waitFor('[data-page="AddonListPage"]');
    await d.waitFor(async () => (await d.gridRows()).length === 2, 'both add-ons listed');
    expect((await d.gridRows()).map((r) => r.slice(1, 6))).toEqual([
      ['EXTRA CHEESE', 'EXTRAS', '0.00', '5.00%', '₹21.00'],
      ['EXTRA CHEESE', 'EXTRAS', '0.00', '5.00%', '₹21.00'],
    ]);
  });
});
