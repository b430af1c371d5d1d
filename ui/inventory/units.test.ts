import { describe, expect, it } from 'vitest';
import { applyUnitDefaults, formatQty, isKnownUnit, priceExclFromIncl, rateAmount, sanitizeQtyInput, taxAmount, toStockUnits, UNIT_NAMES } from './units';

describe('rate helpers', () => {
  it.each([
    [10050, 500, 503],
    [9990, 1800, 1798],
    [25, 1800, 5],
    [8475, 1800, 1526],
    [15000, 2577, 3865],
    [12345, 0, 0],
  ])('taxAmount(%i, %i) = %i', (amount, rate, tax) => expect(taxAmount(amount, rate)).toBe(tax));

  it('rateAmount and priceExclFromIncl are not rounded', () => {
    expect(rateAmount(4999, 500)).toBe(249.95000000000002);
    expect(priceExclFromIncl(11800, 1800)).toBe(10000);
    expect(priceExclFromIncl(10000, 500)).toBe(9523.809523809523);
    expect(priceExclFromIncl(777, 0)).toBe(777);
  });
});

describe('quantities', () => {
  it.each([
    ['12.345', 2, '12.34'],
    ['1.2.3', 3, '1.23'],
    ['-5kg', 3, '5'],
    ['2.', 2, '2.'],
    ['', 2, ''],
    ['007', 0, '007'],
    ['1.5', 0, '1'],
    ['1.', 0, '1.'],
    ['1.2.', 0, '1'],
    ['.5', 0, ''],
  ])('sanitizeQtyInput(%j, %i) = %j', (text, d, out) => expect(sanitizeQtyInput(text, d)).toBe(out));

  it.each([
    [2500, 'KG', 3, '2.500 KG'],
    [15, 'PCS', 0, '15 PCS'],
    [-150, 'LTR', 2, '-1.50 LTR'],
    [1, 'KG', 3, '0.001 KG'],
    [7, 'X', 4, '7.0000 X'],
  ])('formatQty(%i, %s, %i) = %s', (q, unit, d, out) => expect(formatQty(q, unit, d)).toBe(out));

  it.each([
    ['2.5', 3, 2500],
    ['0.29', 2, 29],
    [3, 0, 3],
    ['1.1', 2, 110],
    ['4.35', 2, 435],
    ['', 2, 0],
    ['.', 2, 0],
  ])('toStockUnits(%j, %i) = %i', (q, d, out) => expect(toStockUnits(q, d)).toBe(out));
});

describe('units', () => {
  it('has the 27 units with PCS second', () => {
    expect(UNIT_NAMES).toHaveLength(27);
    expect(UNIT_NAMES.slice(0, 2)).toEqual(['NOS', 'PCS']);
  });

  it('applies unit defaults', () => {
    expect(applyUnitDefaults({ unit: '' })).toEqual({ unit: 'PCS', alt_unit: 'PCS', unit_conversion: 1, unit_decimal: 0 });
    expect(applyUnitDefaults({ unit: 'KG' })).toEqual({ unit: 'KG', alt_unit: 'KG', unit_conversion: 1, unit_decimal: 3 });
    expect(applyUnitDefaults({ unit: 'kg' }).unit_decimal).toBe(0);
    expect(isKnownUnit('  ltr ')).toBe(true);
    expect(isKnownUnit('LITRE')).toBe(false);
  });
});
