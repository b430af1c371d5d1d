// The item import against the real SQL service, from small workbooks made
// with the spreadsheet library: what each file stores, what it refuses and
// why, and that a refused file or a failed write stores nothing at all.
import * as XLSX from '@e965/xlsx';
import { beforeEach, describe, expect, it } from 'vitest';
import { workbookBytes } from '../frame/export/exportWorkbook';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable, refuseStep, type Step } from '../testing/refusedSteps';
import { addonToSave } from './addonForm';
import { category, count, freshCompany, group, item, sql, type Row } from './bridgeFixture';
import { insertCategory } from './categories';
import { READ_FAILED, TOO_LARGE, TOO_MANY_ROWS, type ImportFile } from './importFile';
import { runImport, type ImportOutcome } from './importRun';
import { buildImportTemplate } from './importTemplate';
import { listAddonPriceRows, listItemPriceRows } from './items';
import { createItem, savePriceRows } from './itemWriters';
import { CATEGORY_TYPES, blankCategory, blankItem, blankPriceRow, type CategoryRecord } from './records';
import { applyPriceInput } from './pricing';

useQuietBridge();
beforeEach(() => freshCompany('IMP'));

const TABLES = ['restro_inventory_category', 'restro_inventory_master', 'restro_inventory_price_n_stk'];
const tableCounts = async () => Promise.all(TABLES.map(count));

const fileOf = (name: string, bytes: Uint8Array): ImportFile => ({ name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });

/** An .xlsx of the rows (arrays of cells; the first row is the header), cells as the library writes them. */
function xlsx(rows: unknown[][], name = 'items.xlsx'): ImportFile {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'items');
  return fileOf(name, new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer));
}

const csv = (text: string, name = 'items.csv'): ImportFile => fileOf(name, new TextEncoder().encode(text));

const HEAD = ['item_code', 'item_name', 'group_name', 'cat_name', 'unit'];
const row = (code: string, name: string, more: unknown[] = [], unit = 'PCS') => [code, name, 'food', 'Starters', unit, ...more];

/** The progress the run showed, in order (null: cleared). */
let shown: (string | null)[] = [];
const run = (file: ImportFile): Promise<ImportOutcome> => {
  shown = [];
  return runImport(file, 'inventory', { status: () => undefined, progress: (p) => shown.push(p && `${p.done} of ${p.total}`) });
};

const stored = (): Promise<Row[]> =>
  sql(
    `SELECT m.item_code, m.item_name, m.item_type, m.item_type_name, m.item_tag, m.unit, m.unit_decimal, m.group_name, m.cat_name, p.variant_group, p.variant_name,
            p.mrp, p.gst_p, p.gst_a, p.price_excl_tax, p.price_incl_tax
       FROM restro_inventory_master m JOIN restro_inventory_price_n_stk p ON p.item_id = m.id ORDER BY m.item_code`,
  );

describe('files the check refuses store nothing', () => {
  const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 73, 72, 68, 82]);
  const many = csv([HEAD.join(','), ...Array.from({ length: 20_001 }, (_, i) => `C${i},ITEM ${i},FOOD,STARTERS,PCS`)].join('\n'));
  const huge: ImportFile = {
    name: 'huge.xlsx',
    size: 50 * 1024 * 1024,
    arrayBuffer: () => {
      throw new Error('a file over the limit must not be read');
    },
  };
  it.each<[string, ImportFile, string[]]>([
    ['a .txt file', fileOf('items.txt', new Uint8Array([65])), ['Unsupported file type. Use .xls, .csv, .xlsx.']],
    ['an image renamed .xlsx', fileOf('photo.xlsx', png), [READ_FAILED]],
    ['an image renamed .csv', fileOf('photo.csv', png), [READ_FAILED]],
    ['a file of 50 MB', huge, [TOO_LARGE]],
    ['more than 20,000 data rows', many, [TOO_MANY_ROWS]],
    ['a sheet without data rows', xlsx([HEAD]), ['The file has no data rows.']],
    ['a header without cat_name', xlsx([['item_code', 'item_name', 'group_name', 'unit'], ['C1', 'TEA', 'FOOD', 'PCS']]), ['Missing required column: cat_name']],
    ['a mrp of .5, a required cell left empty', xlsx([[...HEAD, 'mrp'], row('C1', 'TEA', ['.5']), row('', 'DAL', ['0.5'])]), ['Row 3: item_code is required.', 'Row 2: mrp - must be a number']],
    ['an unknown food tag and kind', xlsx([[...HEAD, 'item_tag', 'item_type'], row('C1', 'TEA', ['11', '6'])]), ['Row 2: item_type - must be one of: 0, 1, 2, 3, 4, 5', 'Row 2: item_tag - must be one of: 0, 1, 2, 3, 9, 10']],
    ['a unit that is not one', xlsx([HEAD, row('C1', 'TEA', [], 'KGS')]), [expect.stringMatching(/^Row 2: unit - must be one of: NOS, PCS, .*, OZ$/) as unknown as string]],
    ['a date-like price in a .csv', csv(`${HEAD.join(',')},mrp\nC1,TEA,FOOD,STARTERS,PCS,01/05/2024\n`), ['Row 2: mrp - must be a number']],
    ['a date cell as a price', xlsx([[...HEAD, 'mrp'], row('C1', 'TEA', [new Date(2024, 4, 1)])]), ['Row 2: mrp - must be a number']],
    ['a formula saved without its result', xlsx([[...HEAD, 'mrp'], row('C1', 'TEA', [{ t: 'n', f: '2*60' }])]), ['Row 2: mrp - cell F2 holds a formula with no saved result']],
  ])('%s', async (_case, file, messages) => {
    const outcome = await run(file);
    expect(outcome).toEqual({ messages, summary: null });
    expect(await tableCounts()).toEqual([0, 0, 0]);
  });
});

describe('what a file stores', () => {
  it('files items under groups and categories found or made by name, once each, with their prices and kinds', async () => {
    const food = await group('FOOD');
    await category('STARTERS', food);
    const outcome = await run(
      xlsx([
        [...HEAD, 'variant_name', 'mrp', 'gst_p', 'price_excl_tax', 'price_incl_tax', 'item_tag', 'item_type', 'colour', '__proto__', 'constructor', '__rowNumber'],
        row('C1', 'paneer tikka', ['', '1,250.50', '5', '200', '', '1', '', 'red', 'x', 'y', '99'], 'kg'),
        ['C2', 'Lassi', 'FOOD', 'starters ', '', '', '', '', '', '', '', '', '', '', '', ''],
        [],
        ['C3', 'masala soda', ' Food', 'DRINKS', 'BOTTLE', 'Half', '', '5', '', '105', '10', '', '', '', '', ''],
        ['C4', 'Service', 'FOOD', 'Drinks', 'NOS', 'half', '0.5', '', '', '', '', '5', '', '', '', ''],
        ['C5', 'Plain soda', 'FOOD', 'DRINKS', 'BOTTLE', 'PRIMARY', '', '', '', '', '', '', '', '', '', ''],
      ]),
    );
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary).toMatchObject({
      inserted: 4,
      created: { groups: 0, categories: 1, variants: 1 },
      rejected: [{ rowNumber: 3, item_code: 'C2', errors: ['unit is required'] }],
      failed: [],
      warnings: ['Unknown column ignored: colour', 'Unknown column ignored: __proto__', 'Unknown column ignored: constructor', 'Unknown column ignored: __rowNumber'],
    });
    const items = await stored();
    expect(items).toEqual([
      expect.objectContaining({ item_code: 'C1', item_name: 'PANEER TIKKA', item_type: 0, item_type_name: 'MENU-ITEM', item_tag: 1, unit: 'KG', unit_decimal: 3, group_name: 'FOOD', cat_name: 'STARTERS', variant_group: '1', variant_name: 'PRIMARY', mrp: 125050, gst_p: 500, gst_a: 1000, price_excl_tax: 20000, price_incl_tax: 21000 }),
      expect.objectContaining({ item_code: 'C3', item_name: 'MASALA SODA', item_tag: 10, cat_name: 'DRINKS', variant_name: 'HALF', price_excl_tax: 10000, gst_a: 500, price_incl_tax: 10500 }),
      expect.objectContaining({ item_code: 'C4', item_type: 5, item_type_name: 'BILL_SUNDRY', unit: 'NOS', mrp: 50, variant_name: 'HALF' }),
      expect.objectContaining({ item_code: 'C5', variant_group: '1', variant_name: 'PRIMARY' }),
    ]);
    expect(items[1].variant_group).toBe(items[2].variant_group);
    const categories = await sql("SELECT cat_type, cat_name, p_name FROM restro_inventory_category ORDER BY cat_type, cat_name");
    expect(categories).toEqual([
      { cat_type: 0, cat_name: 'DRINKS', p_name: 'FOOD' },
      { cat_type: 0, cat_name: 'FOOD', p_name: 'PRIMARY' },
      { cat_type: 0, cat_name: 'STARTERS', p_name: 'FOOD' },
      { cat_type: 1, cat_name: 'HALF', p_name: 'NONE' },
    ]);
  });

  it('lists the rows it refuses with their reasons, and the .csv cells as written', async () => {
    const outcome = await run(csv(`${[...HEAD, 'mrp', 'hsn_code'].join(',')}\n007,TEA,FOOD,STARTERS,PCS,"1,250.50",\nC2,DAL,FOOD,STARTERS,,-5,1.5\n,,,,,,\nC3,ROTI,FOOD,STARTERS,PCS,,0996\n`));
    expect(outcome.summary).toMatchObject({ inserted: 2, rejected: [{ rowNumber: 3, item_code: 'C2', errors: ['unit is required', 'hsn_code must be a whole number', 'mrp cannot be negative'] }] });
    expect(await sql('SELECT item_code, hsn_code, mrp FROM restro_inventory_price_n_stk ORDER BY item_code')).toEqual([
      { item_code: '007', hsn_code: 0, mrp: 125050 },
      { item_code: 'C3', hsn_code: 996, mrp: 0 },
    ]);
  });

  it('takes a formula by its stored result', async () => {
    const outcome = await run(xlsx([[...HEAD, 'mrp'], row('C1', 'TEA', [{ t: 'n', f: '2*60', v: 120 }])]));
    expect(outcome.summary?.inserted).toBe(1);
    expect(await sql('SELECT mrp FROM restro_inventory_price_n_stk')).toEqual([{ mrp: 12000 }]);
  });

  it('a row whose price row cannot be stored stores nothing, and names the row', async () => {
    await sql(`CREATE TRIGGER refuse_price BEFORE INSERT ON restro_inventory_price_n_stk WHEN NEW.item_code = 'C3' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    const outcome = await run(
      xlsx([
        [...HEAD, 'variant_name'],
        ['C1', 'TEA', 'DRINKS', 'HOT', 'CUP', 'LARGE'],
        ['C2', 'COFFEE', 'DRINKS', 'HOT', 'CUP', ''],
        ['C3', 'SOUP', 'MEALS', 'BOWLS', 'BOWL', 'SMALL'],
      ]),
    );
    expect(outcome.summary).toBeNull();
    expect(outcome.messages).toEqual([expect.stringMatching(/^Import failed: Row 4 \(C3\): .*refused\. Nothing was stored\.$/)]);
    expect(await tableCounts()).toEqual([0, 0, 0]);
    // Nothing was stored: "3 of 3" never showed, and no count stands.
    expect(shown).toEqual(['2 of 3', null]);

    await sql('DROP TRIGGER refuse_price');
    expect((await run(xlsx([[...HEAD], ['C1', 'TEA', 'DRINKS', 'HOT', 'CUP']]))).summary?.inserted).toBe(1);
    expect(shown).toEqual(['0 of 1', '1 of 1']);
  });
});

describe('an import with one of its statements refused', () => {
  const CATEGORY = 'restro_inventory_category';
  it.each<[string, Step]>([
    ['the new group', [CATEGORY, 'INSERT', "NEW.cat_name = 'FOOD'"]],
    ['the new category', [CATEGORY, 'INSERT', "NEW.cat_name = 'STARTERS'"]],
    ["the second row's item", ['restro_inventory_master', 'INSERT', "NEW.item_code = 'C2'"]],
    ["the second row's price row", ['restro_inventory_price_n_stk', 'INSERT', "NEW.item_code = 'C2'"]],
  ])('refusing %s leaves every table as it was', async (_step, step) => {
    await item('lime soda', await category('COOLERS', await group('BAR')));
    const before = await everyTable();
    const allow = await refuseStep(step);
    const outcome = await run(xlsx([HEAD, row('C1', 'TEA'), row('C2', 'COFFEE')]));
    expect(outcome.summary).toBeNull();
    expect(await everyTable()).toEqual(before);
    await allow();
  });
});

describe('the template', () => {
  it('of a company with a beverage and a bill sundry imports into an empty one as the same items and prices', async () => {
    const drinks = await category('DRINKS', await group('BAR'));
    const lassi = await item('sweet lassi', drinks, { item_code: '007', item_tag: 10, unit: 'CUP' });
    const charge = await item('packing charge', drinks, { item_code: 'PK', item_type: 5, item_type_name: 'BILL_SUNDRY', unit: 'NOS' });
    for (const [it, excl, gst] of [[lassi, '80', '5'], [charge, '10', '18']] as const) {
      const [plain] = await listItemPriceRows(it.id);
      expect(await savePriceRows(it.id, [{ ...applyPriceInput(applyPriceInput(plain, 'price_excl_tax', excl), 'gst_p', gst), mrp: 9900 }], it)).toBe(1);
    }
    const before = await stored();
    const template = await buildImportTemplate('inventory');
    expect(Object.keys(template[0])).toHaveLength(21);

    await freshCompany('IMPB');
    const outcome = await run(fileOf('inventory_import_template.xlsx', await workbookBytes(template)));
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary).toMatchObject({ inserted: 2, rejected: [], created: { groups: 1, categories: 1, variants: 0 } });
    expect(await stored()).toEqual(before);
    expect(before).toEqual([expect.objectContaining({ item_code: '007', item_tag: 10, price_incl_tax: 8400 }), expect.objectContaining({ item_code: 'PK', item_type: 5, price_incl_tax: 1180 })]);
  });

  /** An add-on as the add-on editor stores it: no code, filed under the add-on group (or none). */
  async function addon(name: string, under: CategoryRecord | undefined, excl: string) {
    const price = applyPriceInput(applyPriceInput(blankPriceRow(), 'price_excl_tax', excl), 'gst_p', '5');
    expect(await createItem(addonToSave({ ...blankItem(), item_name: name }, under), price)).toBe(2);
  }

  const addons = async () =>
    (await listAddonPriceRows()).map((r) => [r.item_code, r.item_name, r.cat_name, r.group_name, r.price_excl_tax, r.price_incl_tax]).sort((a, b) => String(a[1]).localeCompare(String(b[1])));
  const filing = () =>
    sql('SELECT m.item_name, m.item_type, m.item_type_name, m.group_id, m.group_name, c.cat_type AS filed_type, c.cat_name AS filed_under FROM restro_inventory_master m LEFT JOIN restro_inventory_category c ON c.id = m.cat_id ORDER BY m.item_name');

  it('with add-ons imports them back as add-ons in their add-on groups, beside the menu items, as a new set', async () => {
    const extras: CategoryRecord = { ...blankCategory(), cat_name: 'EXTRAS', cat_type: CATEGORY_TYPES.ADDON_GROUP, stock: 'N', pricing: 'Y' };
    expect(await insertCategory(extras)).toBe(1);
    await addon('extra cheese', extras, '30');
    await addon('butter', undefined, '10');
    const naan = await item('naan', await category('BREADS', await group('FOOD')), { item_code: 'N1' });
    const [plain] = await listItemPriceRows(naan.id);
    expect(await savePriceRows(naan.id, [applyPriceInput(plain, 'price_excl_tax', '40')], naan)).toBe(1);
    const before = { addons: await addons(), filing: await filing() };
    expect(before.addons).toEqual([
      ['', 'BUTTER', '', 'PRIMARY', 1000, 1050],
      ['', 'EXTRA CHEESE', 'EXTRAS', 'PRIMARY', 3000, 3150],
    ]);
    const template = await workbookBytes(await buildImportTemplate('inventory'));

    await freshCompany('IMPA');
    const outcome = await run(fileOf('inventory_import_template.xlsx', template));
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary).toMatchObject({ inserted: 3, rejected: [], failed: [], created: { groups: 2, categories: 1, variants: 0 } });
    expect({ addons: await addons(), filing: (await filing()).map((r) => ({ ...r, group_id: r.group_id === '1' ? '1' : 'a group' })) }).toEqual({
      addons: before.addons,
      filing: before.filing.map((r) => ({ ...r, group_id: r.group_id === '1' ? '1' : 'a group' })),
    });
    expect(await sql("SELECT cat_type, cat_name, p_id, p_name FROM restro_inventory_category WHERE cat_name IN ('PRIMARY', 'EXTRAS') ORDER BY cat_type")).toEqual([{ cat_type: 2, cat_name: 'EXTRAS', p_id: '1', p_name: 'PRIMARY' }]);

    // An import never matches what is there: the same file again makes a second set, into the same add-on group.
    expect((await run(fileOf('inventory_import_template.xlsx', template))).summary).toMatchObject({ inserted: 3, created: { groups: 0, categories: 0 } });
    expect((await addons()).map((r) => r[1])).toEqual(['BUTTER', 'BUTTER', 'EXTRA CHEESE', 'EXTRA CHEESE']);
  });

  it('an add-on row with a code typed in stays an add-on in its add-on group; a menu item still needs its code and category', async () => {
    const outcome = await run(
      xlsx([
        [...HEAD, 'item_type'],
        ['X1', 'mint dip', 'PRIMARY', 'dips', 'PCS', '2'],
        ['', 'roti', 'FOOD', 'BREADS', 'PCS', '0'],
        ['R2', 'kulcha', 'FOOD', '', 'PCS', ''],
      ]),
    );
    expect(outcome.messages).toEqual(['Row 3: item_code is required.', 'Row 4: cat_name is required.']);
    expect(await tableCounts()).toEqual([0, 0, 0]);
    expect((await run(xlsx([[...HEAD, 'item_type'], ['X1', 'mint dip', 'PRIMARY', 'dips', 'PCS', '2']]))).summary).toMatchObject({ inserted: 1, created: { groups: 1, categories: 0 } });
    expect(await addons()).toEqual([['X1', 'MINT DIP', 'DIPS', 'PRIMARY', 0, 0]]);
    expect(await sql('SELECT cat_type, cat_name, p_id FROM restro_inventory_category')).toEqual([{ cat_type: 2, cat_name: 'DIPS', p_id: '1' }]);
  });
});
