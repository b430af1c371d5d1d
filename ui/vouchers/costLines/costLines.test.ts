// The cost line editor's arithmetic (starting values, each key release,
// SAVE's rule and the line it builds) and the stock item picker's filter.
import { describe, expect, it } from 'vitest';
import { blankPriceRow, type PriceRow } from '../../inventory/records';
import { blankVoucherLine, blankVoucherMaster, type VoucherLineRecord } from '../records';
import { buildCostLine, canSave, entryProblem, released, startingEntry, typed, type CostEntry, type CostField, type CostSource } from './costLine';
import { pickerHits, STARTING_KINDS } from './stockPicker';

const row = (fields: Partial<PriceRow>): PriceRow => ({ ...blankPriceRow(), id: 'P1', item_id: 'I1', item_name: 'RICE', unit: 'KG', unit_decimal: 3, ...fields });
const rice = (fields: Partial<PriceRow> = {}): CostSource => ({ kind: 'new', row: row({ gst_p: 500, ...fields }) });

/** Types `value` into `field` and releases its last key, as the editor does. */
function type(entry: CostEntry, field: CostField, value: string, source: CostSource, decimals = 3): CostEntry {
  const rate = source.kind === 'new' ? source.row.gst_p + source.row.vat_p : source.line.gst_p + source.line.vat_p;
  return released(typed(entry, field, value, decimals), field, rate);
}

describe('starting values', () => {
  it.each([
    { name: 'a raw material without a cost starts at its price', source: rice({ cost_incl_tax: 0, price_incl_tax: 5000 }), texts: { qty: '1', incl: '50.00', excl: '47.62', amount: '50.00' } },
    { name: 'its cost with taxes first', source: rice({ cost_incl_tax: 10500, price_incl_tax: 5000 }), texts: { qty: '1', incl: '105.00', excl: '100.00', amount: '105.00' } },
    { name: 'neither: 0', source: rice(), texts: { qty: '1', incl: '0.00', excl: '0.00', amount: '0.00' } },
    {
      name: 'a line being edited: its quantity and cost',
      source: { kind: 'edit', line: { ...blankVoucherLine(), item_name: 'RICE', qnty_billed: 2.5, price_incl: 10500, gst_p: 500, unit_scale: 3 } } as CostSource,
      texts: { qty: '2.5', incl: '105.00', excl: '100.00', amount: '262.50' },
    },
  ])('$name', ({ source, texts }) => {
    expect(startingEntry(source).texts).toEqual(texts);
  });
});

describe('key release arithmetic (GST 5 %)', () => {
  const source = rice({ cost_incl_tax: 0, price_incl_tax: 0 });
  it.each<{ name: string; steps: [CostField, string][]; texts: Partial<CostEntry['texts']>; incl?: number; excl?: number }>([
    { name: 'Cost Excl. 100.00 gives Cost Incl. 105.00', steps: [['excl', '100.00']], texts: { incl: '105.00', amount: '105.00' }, incl: 10500, excl: 10000 },
    { name: 'Amount 315.00 at quantity 3 gives 105.00 and 100.00', steps: [['qty', '3'], ['amount', '315.00']], texts: { incl: '105.00', excl: '100.00' }, incl: 10500, excl: 10000 },
    { name: 'Cost Incl. 100.00 leaves the cost before tax unrounded', steps: [['incl', '100']], texts: { excl: '95.24', amount: '100.00' }, incl: 10000, excl: 9523.809523809523 },
    { name: 'Quantity changes only the amount', steps: [['incl', '20'], ['qty', '2.5']], texts: { incl: '20', amount: '50.00' } },
    { name: 'Amount with quantity 0 changes nothing', steps: [['incl', '20'], ['qty', '0'], ['amount', '99']], texts: { incl: '20', excl: '19.05', amount: '99' }, incl: 2000 },
    { name: 'Amount rounds the cost to the paisa', steps: [['qty', '3'], ['amount', '100']], texts: { incl: '33.33', excl: '31.74' }, incl: 3333 },
    { name: '1.23456 typed in KG leaves 1.234', steps: [['qty', '1.23456']], texts: { qty: '1.234' } },
  ])('$name', ({ steps, texts, incl, excl }) => {
    let entry = startingEntry(source);
    for (const [field, value] of steps) entry = type(entry, field, value, source);
    expect(entry.texts).toMatchObject(texts);
    if (incl !== undefined) expect(entry.incl).toBe(incl);
    if (excl !== undefined) expect(entry.excl).toBeCloseTo(excl, 9);
  });

  it('2.5 typed in a unit without decimals leaves 2', () => {
    const pieces = rice({ unit: 'PCS', unit_decimal: 0 });
    expect(type(startingEntry(pieces), 'qty', '2.5', pieces, 0).texts.qty).toBe('2');
  });
});

describe('SAVE', () => {
  const source = rice({ cost_incl_tax: 10500 });
  it.each([
    ['0', false],
    ['', false],
    ['.', false],
    ['0.001', true],
    ['3', true],
  ])('is pressable with the quantity %j: %s', (qty, pressable) => {
    expect(canSave(typed(startingEntry(source), 'qty', qty, 3))).toBe(pressable);
  });

  it('refuses what may not be stored, naming the field', () => {
    expect(entryProblem(type(startingEntry(source), 'qty', '100000', source))).toEqual({ field: 'qty', message: 'Quantity cannot be more than 99,999' });
    expect(entryProblem(type(startingEntry(source), 'incl', '20000000', source))?.field).toBe('incl');
    expect(entryProblem(startingEntry(source))).toBeNull();
  });

  it('builds the line: picked item, quantity, three prices, GST and VAT without service charge', () => {
    const header = { ...blankVoucherMaster(), id: 'H1', cid: 'C1', io_type: 'I', disc_p: 0 };
    const picked = rice({ cost_incl_tax: 0, service_p: 1000, vat_p: 0, mrp: 0 });
    let entry = startingEntry(picked);
    entry = type(entry, 'qty', '3', picked);
    entry = type(entry, 'excl', '100', picked);
    const line = buildCostLine(picked, blankVoucherLine(), header, entry);
    expect(line).toMatchObject({ pricing_id: 'P1', item_name: 'RICE', unit: 'KG', qnty_billed: 3, qnty_shipped: 3000, mrp: 10500, price_incl: 10500, price_excl: 10000 });
    expect(line).toMatchObject({ schrg_p: 0, gst_a: 1500, item_total_excl: 30000, total_a_incl: 31500, master_id: 'H1', io_type: 'I' });

    const stored: VoucherLineRecord = { ...line, id: 'L1' };
    const edit: CostSource = { kind: 'edit', line: stored };
    const changed = buildCostLine(edit, blankVoucherLine(), header, type(startingEntry(edit), 'qty', '5', edit));
    expect(changed).toMatchObject({ id: 'L1', pricing_id: 'P1', qnty_shipped: 5000, item_total_excl: 50000 });
    expect(stored.qnty_billed).toBe(3);
  });
});

describe('the stock item picker', () => {
  const rows = [
    row({ id: 'A', item_name: 'Basmati Rice', item_type: 3 }),
    row({ id: 'B', item_name: 'Rice Kheer', item_type: 0 }),
    row({ id: 'C', item_name: 'Extra Cheese', item_code: 'RC1', item_type: 2 }),
    row({ id: 'D', item_name: 'Sugar', short_name: 'rice-sugar', item_type: 3 }),
  ];
  it.each([
    { name: 'empty text: nothing', search: '  ', kinds: STARTING_KINDS, ids: [] },
    { name: 'raw materials by name or short name, any case', search: 'RICE', kinds: STARTING_KINDS, ids: ['A', 'D'] },
    { name: 'menu items only', search: 'rice', kinds: { menuItem: true, rawMaterial: false }, ids: ['B'] },
    { name: 'both ticked', search: 'rice', kinds: { menuItem: true, rawMaterial: true }, ids: ['A', 'B', 'D'] },
    { name: 'neither ticked finds add-ons too, by code', search: 'rc', kinds: { menuItem: false, rawMaterial: false }, ids: ['C'] },
  ])('$name', ({ search, kinds, ids }) => {
    expect(pickerHits(rows, search, kinds).map((r) => r.id)).toEqual(ids);
  });

  it('offers the first 20 in loaded order', () => {
    const many = Array.from({ length: 30 }, (_, i) => row({ id: `R${i}`, item_name: `RICE ${i}`, item_type: 3 }));
    expect(pickerHits(many, 'rice', STARTING_KINDS).map((r) => r.id)).toEqual(many.slice(0, 20).map((r) => r.id));
  });
});
