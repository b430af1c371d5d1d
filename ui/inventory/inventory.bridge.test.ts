// Categories, items and price rows against the real SQL service, on company
// files made by the schema upgrade.
import { beforeEach, describe, expect, it } from 'vitest';
import { category, freshCompany, group, item, plainRow, sql, voucher } from './bridgeFixture';
import { listCategories, updateCategory } from './categories';
import { categoryToWrite, groupToWrite } from './categoryChecks';
import { filedUnder } from './itemForm';
import { getItemMaster, listItemPriceRows, listMenuPriceRows, searchItems } from './items';
import { UNIT_CHANGE_REFUSED, deactivateItem, deactivatePriceRow, saveItem, savePriceRows, storeItem, updateItem } from './itemWriters';
import { applyPriceInput, newPageRow } from './pricing';
import { blankCategory, blankItem, type CategoryRecord, type ItemRecord, type PriceRow } from './records';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable, refuseStep, type Step } from '../testing/refusedSteps';

useQuietBridge();
beforeEach(() => freshCompany('INV'));

const copies = (table: string, catId: string) =>
  sql(`SELECT cat_name, group_id, group_name, is_active FROM ${table} WHERE cat_id = ? ORDER BY is_active`, [catId]);

describe('the category tree', () => {
  it('stores names upper-cased, lists categories first, and renaming a category reaches its live and deleted items', async () => {
    const food = await group('food');
    const bar = await group('Bar');
    const starters = await category('starters', food);
    expect(starters).toMatchObject({ cat_name: 'STARTERS', p_id: food.id, p_name: 'FOOD', pricing: 'Y', stock: 'N' });
    expect((await listCategories()).map((c) => c.cat_name)).toEqual(['STARTERS', 'BAR', 'FOOD']);

    await item('paneer tikka', starters);
    const gone = await item('fish fry', starters);
    expect(await deactivateItem(gone.id)).toBe(2);

    const { record } = categoryToWrite({ ...starters, cat_name: 'snacks' }, bar) as { record: CategoryRecord };
    expect(await updateCategory(starters.id, record)).toBe(1);
    for (const table of ['restro_inventory_master', 'restro_inventory_price_n_stk']) {
      expect(await copies(table, starters.id)).toEqual([
        { cat_name: 'SNACKS', group_id: bar.id, group_name: 'BAR', is_active: 'N' },
        { cat_name: 'SNACKS', group_id: bar.id, group_name: 'BAR', is_active: 'Y' },
      ]);
    }
  });

  it('saving a group changes no item and no category under it', async () => {
    const food = await group('FOOD');
    const starters = await category('STARTERS', food);
    await item('SAMOSA', starters);
    const { record } = groupToWrite({ ...food, cat_name: 'meals' }) as { record: CategoryRecord };
    expect(await updateCategory(food.id, record)).toBe(1);
    expect(await sql('SELECT cat_name FROM restro_inventory_category WHERE id = ?', [food.id])).toEqual([{ cat_name: 'MEALS' }]);
    expect(await sql('SELECT p_name FROM restro_inventory_category WHERE id = ?', [starters.id])).toEqual([{ p_name: 'FOOD' }]);
    expect(await copies('restro_inventory_price_n_stk', starters.id)).toEqual([{ cat_name: 'STARTERS', group_id: food.id, group_name: 'FOOD', is_active: 'Y' }]);
  });
});

describe('items and price rows', () => {
  it('gives a new item one plain price row, and a unit change reaches every row, deleted ones too', async () => {
    const starters = await category('STARTERS', await group('FOOD'));
    const paneer = await item('paneer tikka', starters, { unit: 'KG', item_code: 'P1' });
    expect(await sql('SELECT item_name, unit, alt_unit, unit_decimal FROM restro_inventory_master')).toEqual([
      { item_name: 'PANEER TIKKA', unit: 'KG', alt_unit: 'KG', unit_decimal: 3 },
    ]);
    const [plain] = await listItemPriceRows(paneer.id);
    expect(plain).toMatchObject({ variant_group: '1', variant_name: 'PRIMARY', item_name: 'PANEER TIKKA', item_code: 'P1', cat_id: starters.id, item_type: 0, unit: 'KG', unit_decimal: 3, price_incl_tax: 0 });

    const half = { ...newPageRow(), variant_group: 'V1', variant_name: 'HALF' };
    expect(await savePriceRows(paneer.id, [plain, half], paneer)).toBe(2);
    const rows = await listItemPriceRows(paneer.id);
    expect(rows).toHaveLength(2);
    expect(await deactivatePriceRow(String(rows[1].id))).toBe(1);

    expect(await saveItem({ ...paneer, unit: 'LTR' })).toBe(paneer.id);
    expect(await sql('SELECT unit, alt_unit, unit_decimal, is_active FROM restro_inventory_price_n_stk ORDER BY is_active')).toEqual([
      { unit: 'LTR', alt_unit: 'LTR', unit_decimal: 2, is_active: 'N' },
      { unit: 'LTR', alt_unit: 'LTR', unit_decimal: 2, is_active: 'Y' },
    ]);
    expect((await searchItems('tik')).map((r) => r.item_name)).toEqual(['PANEER TIKKA']);
  });

  it('a variant row added to a raw material carries its kind, so the menu does not offer it', async () => {
    const stores = await category('STORES', await group('KITCHEN'));
    const flour = await item('flour', stores, { item_type: 3, item_type_name: 'RAW-MATERIAL', unit: 'KG' });
    // The pricing page hands over the item as stored.
    const stored = (await getItemMaster(flour.id))!;
    const [plain] = await listItemPriceRows(flour.id);
    const bulk = { ...newPageRow(), variant_group: 'V1', variant_name: 'BULK' };
    expect(await savePriceRows(flour.id, [plain, bulk], stored)).toBe(2);
    expect(await sql('SELECT variant_name, item_type, item_type_name, unit_decimal FROM restro_inventory_price_n_stk ORDER BY variant_name')).toEqual([
      { variant_name: 'BULK', item_type: 3, item_type_name: 'RAW-MATERIAL', unit_decimal: 3 },
      { variant_name: 'PRIMARY', item_type: 3, item_type_name: 'RAW-MATERIAL', unit_decimal: 3 },
    ]);
    expect(await listMenuPriceRows()).toEqual([]);
  });

  it.each<[string, Step]>([
    ['a new item', ['restro_inventory_master', 'INSERT']],
    ['a new item', ['restro_inventory_price_n_stk', 'INSERT']],
    ['a stored item', ['restro_inventory_master', 'UPDATE']],
    ['a stored item', ['restro_inventory_price_n_stk', 'UPDATE']],
  ])('saving %s with its step %j refused leaves every table as it was', async (which, step) => {
    const starters = await category('STARTERS', await group('FOOD'));
    const record = which === 'a new item' ? filedUnder({ ...blankItem(), item_name: 'dal' }, starters) : (await getItemMaster((await item('dal', starters)).id))!;
    const before = await everyTable();
    const allow = await refuseStep(step);
    expect(await saveItem({ ...record, item_name: 'DAL TADKA' })).toBeNull();
    expect(await everyTable()).toEqual(before);
    await allow();
  });

  it('a save whose price row fails stores nothing, and trying again leaves one master', async () => {
    const starters = await category('STARTERS', await group('FOOD'));
    await sql("CREATE TRIGGER refuse_rows BEFORE INSERT ON restro_inventory_price_n_stk BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const record = filedUnder({ ...blankItem(), item_name: 'dal' }, starters);
    expect(await saveItem(record)).toBeNull();
    expect(await sql('SELECT COUNT(*) AS n FROM restro_inventory_master')).toEqual([{ n: 0 }]);

    await sql('DROP TRIGGER refuse_rows');
    const id = await saveItem(record);
    expect(id).toMatch(/^[A-Za-z0-9]{20}$/);
    expect(record.id).toBe(id);
    expect(await saveItem(record)).toBe(id);
    expect(await sql('SELECT id FROM restro_inventory_master')).toEqual([{ id }]);
    expect(await sql('SELECT COUNT(*) AS n FROM restro_inventory_price_n_stk WHERE item_id = ?', [id])).toEqual([{ n: 1 }]);
  });

  it.each([
    ['the pricing page', (tea: ItemRecord, row: PriceRow) => savePriceRows(tea.id, [row], tea), 1],
    ['the add-on editor', (tea: ItemRecord, row: PriceRow) => updateItem(tea, row), 2],
  ])('a price edit from %s leaves stock that moved meanwhile as it is', async (_from, save, written) => {
    const starters = await category('STARTERS', await group('FOOD'));
    const tea = await item('TEA', starters);
    const [loaded] = await listItemPriceRows(tea.id);
    await sql('UPDATE restro_inventory_price_n_stk SET inward_stock = 40, inward_value = 4000, closing_stock = 40, closing_value = 4000');

    const edited = applyPriceInput(applyPriceInput(loaded, 'price_excl_tax', '200'), 'gst_p', '18');
    expect(await save(tea, edited)).toBe(written);
    expect(await sql('SELECT price_incl_tax, gst_a, inward_stock, inward_value, closing_stock, closing_value FROM restro_inventory_price_n_stk')).toEqual([
      { price_incl_tax: 23600, gst_a: 3600, inward_stock: 40, inward_value: 4000, closing_stock: 40, closing_value: 4000 },
    ]);
  });

  it('writes all rows of a pricing save or none', async () => {
    const starters = await category('STARTERS', await group('FOOD'));
    const tea = await item('TEA', starters);
    const [plain] = await listItemPriceRows(tea.id);
    // A price row without an item code cannot be stored; the first row's update goes back with it.
    const broken = { ...newPageRow(), variant_group: 'V1', variant_name: 'LARGE', item_code: null } as unknown as PriceRow;
    expect(await savePriceRows(tea.id, [{ ...plain, mrp: 999 }, broken])).toBe(0);
    expect(await sql('SELECT mrp FROM restro_inventory_price_n_stk')).toEqual([{ mrp: 0 }]);
  });
});

describe("an item's unit once stock has moved", () => {
  it('changes only to a unit of the same decimals after a voucher line, and freely before any movement', async () => {
    const stores = await category('STORES', await group('KITCHEN'));
    const rice = await item('RICE', stores, { unit: 'PCS', item_type: 3, item_type_name: 'RAW-MATERIAL' });
    const flour = await item('FLOUR', stores, { unit: 'PCS', item_type: 3, item_type_name: 'RAW-MATERIAL' });
    // Before any movement the unit may change to any decimals.
    expect(await storeItem({ ...flour, unit: 'KG' })).toEqual({ id: flour.id, unitError: '' });

    await voucher('I', [{ row: await plainRow(rice.id), qty: 5, value: 500 }]);
    expect(await storeItem({ ...rice, unit: 'KG' })).toEqual({ id: null, unitError: UNIT_CHANGE_REFUSED });
    expect(await sql('SELECT unit, unit_decimal FROM restro_inventory_price_n_stk WHERE item_id = ?', [rice.id])).toEqual([{ unit: 'PCS', unit_decimal: 0 }]);
    expect(await saveItem({ ...rice, unit: 'NOS' })).toBe(rice.id);

    // A register figure that is not 0 counts as a movement too, a deleted voucher does not.
    await sql('UPDATE restro_vch_master SET is_active = ?', ['N']);
    expect(await saveItem({ ...rice, unit: 'LTR' })).toBe(rice.id);
    await sql('UPDATE restro_inventory_price_n_stk SET closing_value = 10 WHERE item_id = ?', [flour.id]);
    expect((await storeItem({ ...flour, unit: 'LTR' })).unitError).toBe(UNIT_CHANGE_REFUSED);
    expect(await saveItem({ ...flour, unit: 'GMS' })).toBe(flour.id);
  });
});
