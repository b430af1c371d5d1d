// Quantities as the stock IO pages show them, the one item's four figures
// and the per-unit totals of the summary's footer.
import { describe, expect, it } from 'vitest';
import { formatScaledQty, itemFigures, perUnitTotals } from './stockIoFigures';

describe('formatScaledQty', () => {
  it.each([
    [2500, 'KG', 3, '2.5 KG'],
    [125, 'KG', 3, '0.125 KG'],
    [1, 'KG', 3, '0.001 KG'],
    [4000, 'KG', 3, '4 KG'],
    [-500, 'KG', 3, '-0.5 KG'],
    [15, 'PCS', 0, '15 PCS'],
    [125, 'LTR', 2, '1.25 LTR'],
    [7, 'X', 4, '7 X'],
    [0, 'KG', 3, '0 KG'],
  ])('%d in %s with %d decimals shows %s', (q, unit, d, shown) => {
    expect(formatScaledQty(q, unit, d)).toBe(shown);
  });
});

describe('one item over a period', () => {
  it('bought twice, sold once, from an opening of 1 KG: 1, 3.5, 0.5, 4', () => {
    const priceRows = [{ opening_stock: 1000, unit: 'KG', unit_decimal: 3 }];
    const movements = [
      { io_type: 'I', qnty_shipped: 1500, unit: 'KG' },
      { io_type: 'I', qnty_shipped: 2000, unit: 'KG' },
      { io_type: 'O', qnty_shipped: 500, unit: 'KG' },
      { io_type: 'N', qnty_shipped: 9000, unit: 'KG' },
    ];
    const f = itemFigures(priceRows, { inward: 0, outward: 0 }, movements);
    expect([f.opening, f.inward, f.outward, f.closing].map((q) => formatScaledQty(q, f.unit, f.decimals))).toEqual(['1 KG', '3.5 KG', '0.5 KG', '4 KG']);
  });

  it('counts what moved before the period in the opening', () => {
    const f = itemFigures([{ opening_stock: 10, unit: 'PCS', unit_decimal: 0 }, { opening_stock: 5 }], { inward: 7, outward: 2 }, []);
    expect(f).toEqual({ opening: 20, inward: 0, outward: 0, closing: 20, unit: 'PCS', decimals: 0 });
  });
});

describe('the summary footer', () => {
  type Row = { unit: string; unit_decimal: number; q: number };
  const total = (rows: Row[]) => perUnitTotals(rows, (r) => r.q, (r) => ({ unit: r.unit, decimals: r.unit_decimal }));
  it.each<[string, Row[], string]>([
    ['no rows', [], '0'],
    ['one unit adds up', [{ unit: 'KG', unit_decimal: 3, q: 2500 }, { unit: 'KG', unit_decimal: 3, q: 1000 }], '3.5 KG'],
    [
      'kilograms and pieces are never added',
      [{ unit: 'KG', unit_decimal: 3, q: 2500 }, { unit: 'PCS', unit_decimal: 0, q: 12 }, { unit: 'KG', unit_decimal: 3, q: 500 }],
      '3 KG, 12 PCS',
    ],
  ])('%s', (_name, rows, shown) => {
    expect(total(rows)).toBe(shown);
  });
});
