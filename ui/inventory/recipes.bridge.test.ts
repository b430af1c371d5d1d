// Recipes against the real SQL service: every save replaces the lines, and a
// save that cannot store every line stores nothing.
import { beforeEach, describe, expect, it } from 'vitest';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable, refuseStep, type Step } from '../testing/refusedSteps';
import { category, count, freshCompany, group, item, plainRow, sql } from './bridgeFixture';
import { searchItems } from './items';
import { recordsToSave, withDish, withIngredient, blankRecipeHeader } from './recipeForm';
import { getRecipe, listRecipeLines, listRecipes, searchRawMaterials } from './recipes';
import { saveRecipe } from './recipeWriters';
import type { PriceRow } from './records';

useQuietBridge();

let dish: PriceRow;
let stores: PriceRow[];

async function kitchen(session = {}): Promise<void> {
  await freshCompany('BOM', session);
  const food = await category('MAINS', await group('FOOD'));
  const raw = await category('STORES', await group('KITCHEN'));
  dish = await plainRow((await item('dal makhani', food, { unit: 'KG', item_code: 'D1' })).id);
  stores = [];
  for (const [name, unit] of [['urad dal', 'KG'], ['butter', 'GMS'], ['cream', 'LTR']]) {
    stores.push(await plainRow((await item(name, raw, { unit, item_type: 3, item_type_name: 'RAW-MATERIAL', item_code: `R${name.length}` })).id));
  }
}

/** The form's records for the dish with the three raw materials. */
function recipe(yieldQty = '0.5') {
  const header = { ...withDish(blankRecipeHeader(), dish), qnty: yieldQty };
  const lines = stores.reduce((l, row) => withIngredient(l, row), [] as ReturnType<typeof withIngredient>).map((l, i) => ({ ...l, qnty: ['0.25', '50', '0.1'][i] }));
  return recordsToSave(header, lines);
}

const lineRows = () => sql('SELECT id, item_name, qnty, is_active, did FROM restro_inventory_bom_items ORDER BY is_active, item_name');

describe('recipes', () => {
  beforeEach(() => kitchen({ deviceId: 'DEV1' }));

  it('saved twice, leaves three deleted lines and three live ones with new ids; yields stay as typed', async () => {
    const first = recipe();
    const id = await saveRecipe(first.header, first.lines);
    expect(id).toMatch(/^[A-Za-z0-9]{20}$/);
    const before = await lineRows();

    const again = recipe('2.5');
    expect(await saveRecipe({ ...again.header, id }, again.lines)).toBe(id);
    const after = await lineRows();
    expect(after.map((r) => [r.item_name, r.qnty, r.is_active])).toEqual([
      ['BUTTER', 50, 'N'],
      ['CREAM', 0.1, 'N'],
      ['URAD DAL', 0.25, 'N'],
      ['BUTTER', 50, 'Y'],
      ['CREAM', 0.1, 'Y'],
      ['URAD DAL', 0.25, 'Y'],
    ]);
    expect(after.slice(3).map((r) => r.id)).not.toEqual(expect.arrayContaining(before.map((r) => r.id)));
    expect(after.every((r) => r.did === 'DEV1')).toBe(true);
    expect(await listRecipes()).toEqual([expect.objectContaining({ id, item_name: 'DAL MAKHANI', qnty: 2.5, unit: 'KG', did: 'DEV1' })]);
    expect((await listRecipeLines(id!)).map((l) => l.item_name)).toEqual(['BUTTER', 'CREAM', 'URAD DAL']);
  });

  it.each(['a new recipe', 'a stored recipe'])('a line that cannot be stored leaves %s as it was', async (which) => {
    let id: string | null = null;
    if (which === 'a stored recipe') {
      const first = recipe();
      id = await saveRecipe(first.header, first.lines);
    }
    const headersBefore = await sql('SELECT * FROM restro_inventory_bom_master');
    const linesBefore = await lineRows();
    // The second line of this save is refused.
    await sql(`CREATE TRIGGER refuse_line BEFORE INSERT ON restro_inventory_bom_items WHEN NEW.item_name = 'BUTTER' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    const again = recipe('3');
    expect(await saveRecipe({ ...again.header, id: id ?? 'n' }, again.lines)).toBeNull();
    expect(await sql('SELECT * FROM restro_inventory_bom_master')).toEqual(headersBefore);
    expect(await lineRows()).toEqual(linesBefore);
  });

  const BUTTER = "NEW.item_name = 'BUTTER'";
  it.each<[string, Step]>([
    ['a new recipe', ['restro_inventory_bom_master', 'INSERT']],
    ['a new recipe', ['restro_inventory_bom_items', 'INSERT', BUTTER]],
    ['a stored recipe', ['restro_inventory_bom_master', 'UPDATE']],
    ['a stored recipe', ['restro_inventory_bom_items', 'UPDATE']],
    ['a stored recipe', ['restro_inventory_bom_items', 'INSERT', BUTTER]],
  ])('saving %s with its step %j refused leaves every table as it was', async (which, step) => {
    let id: string | null = null;
    if (which === 'a stored recipe') {
      const first = recipe();
      id = await saveRecipe(first.header, first.lines);
    }
    const before = await everyTable();
    const allow = await refuseStep(step);
    const again = recipe('3');
    expect(await saveRecipe({ ...again.header, id: id ?? 'n' }, again.lines)).toBeNull();
    expect(await everyTable()).toEqual(before);
    await allow();
  });

  it('a recipe whose header is gone is not saved, and nothing is written', async () => {
    const first = recipe();
    expect(await saveRecipe({ ...first.header, id: 'NOSUCHRECIPE00000000' }, first.lines)).toBeNull();
    expect(await count('restro_inventory_bom_items')).toBe(0);
    expect(await getRecipe('NOSUCHRECIPE00000000')).toBeNull();
  });

  it('the dish search finds menu items only, the ingredient search raw materials only', async () => {
    expect((await searchItems('a')).map((r) => r.item_name)).toEqual(['DAL MAKHANI']);
    expect((await searchRawMaterials('a')).map((r) => r.item_name)).toEqual(['CREAM', 'URAD DAL']);
    expect((await searchRawMaterials('r6')).map((r) => r.item_name)).toEqual(['BUTTER']);
  });
});

describe('a session without a device id', () => {
  it('saves its recipe with an empty device id', async () => {
    await kitchen();
    const { header, lines } = recipe();
    const id = await saveRecipe(header, lines);
    expect(id).not.toBeNull();
    expect(await sql('SELECT did FROM restro_inventory_bom_master')).toEqual([{ did: '' }]);
  });
});
