import { describe, expect, it } from 'vitest';
import { categoriesFirst } from './categories';
import { categoryToWrite, groupToWrite } from './categoryChecks';
import { categoryChoicesFor, checkItem, kindChoicesFor } from './itemForm';
import { exportRecords, variantColumn } from './itemList';
import { applyPriceInput, variantChoices, withDerivedPrice, withoutRow } from './pricing';
import { blankCategory, blankItem, blankPrimaryRow, type CategoryRecord, type PriceRow } from './records';

const cat = (id: string, cat_name: string, p_id: string, p_name: string, more: Partial<CategoryRecord> = {}): CategoryRecord => ({
  ...blankCategory(),
  id,
  cat_name,
  p_id,
  p_name,
  ...more,
});
const ROOT = cat('1', 'PRIMARY', '', '');
const FOOD = cat('G1', 'FOOD', '1', 'PRIMARY', { pricing: 'N', stock: 'Y' });

describe('category dialog checks', () => {
  it.each([
    ['', FOOD, 'Name cannot be empty'],
    ['  ', FOOD, 'Name cannot be empty'],
    ['starters', undefined, 'Group required'],
    ['starters', cat('', 'X', '1', 'PRIMARY'), 'Group required'],
    ['starters', ROOT, 'Category p_id cannot be 1. Please select a group.'],
    ['starters', cat('G2', '', '1', 'PRIMARY'), 'Group required'],
  ])('category %j under %j is refused', (name, group, error) => {
    expect(categoryToWrite({ ...blankCategory(), cat_name: name }, group)).toEqual({ error });
  });

  it('files a category under its group with the group name and flags', () => {
    const result = categoryToWrite({ ...blankCategory(), cat_name: 'starters', pricing: 'Y', stock: 'N' }, FOOD);
    expect(result).toEqual({ record: expect.objectContaining({ cat_name: 'starters', p_id: 'G1', p_name: 'FOOD', pricing: 'N', stock: 'Y', cat_type: 0 }) });
  });

  it('puts a group under the root and refuses an empty group name', () => {
    expect(groupToWrite({ ...blankCategory(), cat_name: '' })).toEqual({ error: 'Group name cannot be empty' });
    const { record } = groupToWrite({ ...blankCategory(), cat_name: 'drinks', p_id: 'G1', pricing: '', stock: '', cat_type: 3 }) as { record: CategoryRecord };
    expect(record).toMatchObject({ p_id: '1', p_name: 'PRIMARY', pricing: 'Y', stock: 'N', cat_type: 0 });
  });

  it('lists categories before groups, each by name', () => {
    const byName = [cat('g2', 'BAR', '1', 'PRIMARY'), cat('c2', 'BEER', 'g2', 'BAR'), cat('g1', 'FOOD', '1', 'PRIMARY'), cat('c1', 'SNACKS', 'g1', 'FOOD')];
    expect(categoriesFirst(byName).map((r) => r.cat_name)).toEqual(['BEER', 'SNACKS', 'BAR', 'FOOD']);
  });
});

describe('item form', () => {
  const rows = [cat('c1', 'SNACKS', 'g1', 'FOOD'), cat('c2', 'BEER', 'g2', 'BAR'), FOOD];

  it('offers categories only and selects the first for a new item', () => {
    expect(categoryChoicesFor(rows, null)).toEqual({ choices: rows.slice(0, 2), selected: 'c1' });
  });

  it('selects the stored category of an item', () => {
    expect(categoryChoicesFor(rows, { ...blankItem(), cat_id: 'c2' }).selected).toBe('c2');
  });

  it('keeps a stored category that is no longer offered instead of moving the item', () => {
    const item = { ...blankItem(), cat_id: 'A1', cat_name: 'EXTRAS', group_id: '1', group_name: 'PRIMARY' };
    const { choices, selected } = categoryChoicesFor(rows, item);
    expect(selected).toBe('A1');
    expect(choices[0]).toMatchObject({ id: 'A1', cat_name: 'EXTRAS', p_id: '1', p_name: 'PRIMARY' });
    expect(choices).toHaveLength(3);
  });

  it('shows both check messages at once', () => {
    expect(checkItem({ ...blankItem(), item_name: '   ' }, undefined)).toEqual({ item_name: 'Item Name is required', category: 'Category is required' });
    expect(checkItem({ ...blankItem(), item_name: 'tea' }, rows[0])).toEqual({});
  });

  it('offers an add-on its own kind beside the four of the form', () => {
    expect(kindChoicesFor(blankItem()).map((k) => k.name)).toEqual(['MENU-ITEM', 'RAW-MATERIAL', 'FIXED ASSET', 'BILL_SUNDRY']);
    expect(kindChoicesFor({ ...blankItem(), item_type: 2, item_type_name: 'ADDON' }).at(-1)).toEqual({ type: 2, name: 'ADDON' });
  });
});

describe('prices', () => {
  const row = (fields: Partial<PriceRow>): PriceRow => ({ ...blankPrimaryRow(), ...fields });

  it.each([
    [{ price_excl_tax: 20000, gst_p: 1800, vat_p: 0, service_p: 500 }, { gst_a: 3600, vat_a: 0, service_a: 1000, price_incl_tax: 24600 }],
    [{ price_excl_tax: 10000, gst_p: 500 }, { gst_a: 500, price_incl_tax: 10500 }],
    [{ price_excl_tax: 10050, gst_p: 500, service_p: 500 }, { gst_a: 503, service_a: 503, price_incl_tax: 11056 }],
  ])('derives the price with tax from %j', (fields, derived) => {
    expect(withDerivedPrice(row(fields))).toMatchObject(derived);
  });

  it('reads typed prices and rates as hundredths', () => {
    let r = applyPriceInput(row({}), 'price_excl_tax', '200');
    r = applyPriceInput(r, 'gst_p', '18');
    r = applyPriceInput(r, 'service_p', '5');
    expect(r).toMatchObject({ price_excl_tax: 20000, gst_p: 1800, service_p: 500, price_incl_tax: 24600 });
  });

  it.each([
    // rows, removed, edited -> edited next, refill
    [3, 1, 1, 0, true],
    [3, 0, 2, 1, false],
    [3, 2, 0, 0, false],
  ])('removing row %#', (count, index, editing, next, refill) => {
    const rows = Array.from({ length: count }, (_, i) => row({ id: `R${i}` }));
    const after = withoutRow(rows, index, editing);
    expect(after.rows.map((r) => r.id)).toEqual(rows.filter((_, i) => i !== index).map((r) => r.id));
    expect([after.editing, after.refill]).toEqual([next, refill]);
  });

  it('offers the plain price first unless a variant is named PRIMARY, and only it without variants', () => {
    const half = { id: 'V1', cat_name: 'HALF' };
    expect(variantChoices([half], false)).toEqual([{ id: '1', cat_name: 'PRIMARY' }]);
    expect(variantChoices([half], true)).toEqual([{ id: '1', cat_name: 'PRIMARY' }, half]);
    expect(variantChoices([half, { id: 'V2', cat_name: 'PRIMARY' }], true)).toHaveLength(2);
  });
});

describe('item list export', () => {
  it('hands on stored numbers and leaves the variant empty for a plain price', () => {
    const rows = [
      { ...blankPrimaryRow(), item_code: 'T1', item_name: 'TEA', item_type_name: 'MENU-ITEM', cat_name: 'HOT', mrp: 12000, gst_p: 1800, price_incl_tax: 14160 },
      { ...blankPrimaryRow(), item_name: 'TEA', variant_group: 'V1', variant_name: 'LARGE' },
    ];
    expect(exportRecords(rows)[0]).toEqual({ '#': 1, 'ITEM CODE': 'T1', 'ITEM NAME': 'TEA', VARIANT: '', TYPE: 'MENU-ITEM', CATEGORY: 'HOT', MRP: 12000, 'GST %': 1800, PRICE: 14160 });
    expect(Object.keys(exportRecords(rows)[1])).toEqual(['#', 'ITEM CODE', 'ITEM NAME', 'VARIANT', 'TYPE', 'CATEGORY', 'MRP', 'GST %', 'PRICE']);
    expect(variantColumn(rows[1])).toBe('LARGE');
  });
});
