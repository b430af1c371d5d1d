// The rules of the recipe form, the closing-stock list and the import's rows
// and summary, apart from any page or database.
import { describe, expect, it } from 'vitest';
import { itemsOf, narrowByBoxes, ofKind, stockExport, stockTotals, type StockRow } from './closingStock';
import type { SheetRow } from './importFile';
import { checkItemRow, splitItemRow } from './importRows';
import { fileSizeText, summaryTexts, type ImportSummary } from './importRun';
import { checkRecipe, headerFromStored, withDish, withIngredient, type RecipeFormHeader, type RecipeFormLine } from './recipeForm';
import type { RecipeHeader } from './recipes';
import { blankPriceRow, type PriceRow } from './records';

const priceRow = (fields: Partial<PriceRow>): PriceRow => ({ ...blankPriceRow(), ...fields });
const header = (fields: Partial<RecipeFormHeader> = {}): RecipeFormHeader => ({ id: 'n', item_id: 'D1', price_id: 'P1', item_name: 'DAL', qnty: '1', unit: 'PLATE', unit_decimal: 0, ...fields });
const line = (qnty: string, fields: Partial<RecipeFormLine> = {}): RecipeFormLine => ({ item_id: 'R1', price_id: 'RP1', item_name: 'ONION', qnty, unit: 'KG', unit_decimal: 3, ...fields });

describe('the recipe form', () => {
  it('cleans a yield typed in a unit without decimals to its whole part, also when the dish changes', () => {
    const kg = header({ qnty: '1.5', unit: 'KG', unit_decimal: 3 });
    expect(withDish(kg, priceRow({ id: 'P2', item_id: 'D2', item_name: 'ROTI', unit: 'PCS', unit_decimal: 0 }))).toMatchObject({ qnty: '1', unit: 'PCS', price_id: 'P2' });
    const stored = { id: 'B1', item_id: 'D1', price_id: 'P1', item_name: 'DAL', qnty: 0.5, unit: 'KG' } as RecipeHeader;
    expect(headerFromStored(stored, priceRow({ unit: 'KG', unit_decimal: 3 }))).toMatchObject({ qnty: '0.5', unit: 'KG', unit_decimal: 3 });
    expect(headerFromStored({ ...stored, qnty: null } as unknown as RecipeHeader, null)).toMatchObject({ qnty: '1', unit: 'KG', unit_decimal: 0 });
  });

  it('adds a raw material once, even as another price row of the same item', () => {
    const onion = priceRow({ id: 'RP1', item_id: 'R1', item_name: 'ONION', unit: 'KG', unit_decimal: 3 });
    const lines = withIngredient([], onion);
    expect(lines).toEqual([{ item_id: 'R1', price_id: 'RP1', item_name: 'ONION', qnty: '1', unit: 'KG', unit_decimal: 3 }]);
    expect(withIngredient(lines, { ...onion, id: 'RP9' })).toEqual(lines);
  });

  it.each([
    ['a full recipe', header(), [line('0.25')], {}],
    ['no dish and no lines', header({ item_id: '', price_id: '' }), [], { dish: 'Please select the finished dish for this recipe', lines: 'Add at least one ingredient' }],
    ['a line of 0 and a yield of 0', header({ qnty: '0' }), [line('1'), line('0')], { lines: 'Every ingredient must have a quantity greater than 0', qnty: 'Yield quantity must be greater than 0' }],
    ['an empty line and a lone full stop', header({ qnty: '.' }), [line('')], { lines: 'Every ingredient must have a quantity greater than 0', qnty: 'Yield quantity must be greater than 0' }],
    ['quantities past the ceiling', header({ qnty: '100000' }), [line('100000')], { lines: 'Ingredient quantity cannot be more than 99,999', qnty: 'Yield quantity cannot be more than 99,999' }],
  ])('checks %s', (_case, h, lines, errors) => expect(checkRecipe(h, lines)).toEqual(errors));
});

const stock = (id: string, item_id: string, fields: Partial<Record<keyof StockRow, string | number | null>> = {}): StockRow =>
  ({ id, item_id, item_type: 0, item_name: id, variant_name: 'PRIMARY', unit: 'KG', unit_decimal: 3, closing_stock: 0, closing_value: 0, cost_excl_tax: 0, ...fields }) as StockRow;

describe('the closing-stock list', () => {
  const rows = [stock('A', 'I1', { closing_stock: 3500, closing_value: 55000 }), stock('B', 'I1', { closing_stock: -2, closing_value: -100 }), stock('C', 'I2', { item_type: 2 }), stock('D', 'I3', { item_type: null })];

  it('narrows by the boxes: negative only wins, hide zero hides negative rows too', () => {
    const ids = (found: StockRow[]) => found.map((r) => r.id);
    expect(ids(narrowByBoxes(rows, true, true))).toEqual(['B']);
    expect(ids(narrowByBoxes(rows, false, true))).toEqual(['A']);
    expect(ids(narrowByBoxes(rows, false, false))).toEqual(['A', 'B', 'C', 'D']);
    expect(ids(ofKind(rows, 0))).toEqual(['A', 'B', 'D']);
    expect(ids(ofKind(rows, 2))).toEqual(['C']);
    expect(ids(ofKind(rows, -1))).toHaveLength(4);
  });

  it('totals, exports quantities as shown and amounts as stored, and reconciles each loaded item once', () => {
    expect(stockTotals(rows)).toEqual({ count: 4, negative: 1, value: '549.00' });
    expect(stockExport(rows.slice(0, 1))).toEqual([
      { '#': 1, 'ITEM CODE': '', 'ITEM NAME': 'A', VARIANT: 'PRIMARY', CATEGORY: '', OPENING: '0.000 KG', INWARD: '0.000 KG', OUTWARD: '0.000 KG', CLOSING: '3.500 KG', RATE: 0, VALUE: 55000 },
    ]);
    expect(itemsOf(rows).map((i) => i.id)).toEqual(['I1', 'I2', 'I3']);
  });
});

const sheetRow = (cells: Record<string, string>, rowNumber = 2): SheetRow => ({ rowNumber, values: new Map(Object.entries(cells)) });

describe('an import row', () => {
  it.each([
    [{ unit: '' }, ['unit is required']],
    [{ unit: 'KG', hsn_code: '12.5', mrp: '-1', gst_p: '-5' }, ['hsn_code must be a whole number', 'mrp cannot be negative', 'gst_p cannot be negative']],
    [{ unit: 'KG', mrp: '1,00,00,001', vat_p: '101' }, ['mrp cannot be more than 1,00,00,000.00', 'vat_p must be between 0 and 100']],
    [{ unit: 'kg', hsn_code: '1,234', mrp: '1,250.50' }, []],
  ])('%j is refused for %j', (cells, errors) => expect(checkItemRow(sheetRow(cells))).toEqual(errors));

  it('splits into master and price fields: names upper-cased, units normalised, amounts in hundredths', () => {
    const row = sheetRow({ item_code: 'c1', item_name: 'paneer tikka', group_name: ' food ', cat_name: 'Starters', unit: ' kg ', item_tag: '10', item_type: '5', mrp: '1,250.50', gst_p: '5' });
    const { master, price } = splitItemRow({ ...row, values: new Map([...row.values, ['__proto__', 'x'], ['constructor', 'y']]) });
    expect(master).toEqual({ item_code: 'c1', item_name: 'PANEER TIKKA', group_name: 'FOOD', cat_name: 'STARTERS', unit: 'KG', alt_unit: 'KG', unit_conversion: 1, unit_decimal: 3, item_tag: 10, item_type: 5, stock: 'Y' });
    expect(price).toMatchObject({ mrp: 125050, gst_p: 500, variant_name: 'PRIMARY', item_name: 'PANEER TIKKA', unit_decimal: 3 });
    expect(Object.getPrototypeOf(master)).toBe(Object.prototype);
  });

  it.each([
    ['a price before tax', { price_excl_tax: '200', gst_p: '18', service_p: '5' }, { price_excl_tax: 20000, gst_a: 3600, vat_a: 0, service_a: 1000, price_incl_tax: 24600 }],
    ['a price with tax', { price_incl_tax: '118', gst_p: '18' }, { price_excl_tax: 10000, gst_a: 1800, price_incl_tax: 11800 }],
    ['a price with tax that does not divide', { price_incl_tax: '100', gst_p: '5' }, { price_excl_tax: 9524, gst_a: 476, price_incl_tax: 10000 }],
    ['both prices', { price_excl_tax: '100', price_incl_tax: '120', gst_p: '5' }, { price_excl_tax: 10000, gst_a: 500, price_incl_tax: 12000 }],
    ['no price', { gst_p: '5' }, { gst_p: 500 }],
  ])('completes %s by the pricing rule', (_case, cells, expected) => {
    const { price } = splitItemRow(sheetRow({ unit: 'PCS', ...cells }));
    expect(price).toMatchObject(expected);
    if (!('price_excl_tax' in cells) && !('price_incl_tax' in cells)) expect(price).not.toHaveProperty('gst_a');
  });
});

describe('the import summary', () => {
  const summary = (rejected: number): ImportSummary => ({
    inserted: 3,
    created: { groups: 1, categories: 1, variants: 2 },
    rejected: Array.from({ length: rejected }, (_, i) => ({ rowNumber: i + 2, item_code: i === 0 ? '' : `C${i}`, errors: ['unit is required', 'mrp cannot be negative'] })),
    failed: [],
    warnings: ['Unknown column ignored: colour'],
  });

  it('lists the first 20 refused rows and counts the rest', () => {
    const texts = summaryTexts(summary(25));
    expect(texts.inserted).toBe('Inserted 3 item(s).');
    expect(texts.created).toBe('Created: 1 group(s), 1 category, 2 variant(s).');
    expect(texts.rejected?.title).toBe('Rejected 25 row(s):');
    expect(texts.rejected?.lines).toHaveLength(20);
    expect(texts.rejected?.lines.slice(0, 2)).toEqual(['Row 2: unit is required; mrp cannot be negative', 'Row 3 (C1): unit is required; mrp cannot be negative']);
    expect(texts.rejected?.more).toBe('...and 5 more.');
    expect(texts.failed).toBeNull();
    expect(summaryTexts({ ...summary(0), created: { groups: 0, categories: 2, variants: 0 } })).toMatchObject({ created: 'Created: 0 group(s), 2 categories, 0 variant(s).', rejected: null });
  });

  it.each([
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [5 * 1024 * 1024, '5.0 MB'],
  ])('shows %i bytes as %s', (bytes, shown) => expect(fileSizeText(bytes)).toBe(shown));
});
