import { describe, expect, it } from 'vitest';
import { QUANTITY_RULE, checkQuantity, quantityDown, quantityUp, typedQuantity } from './quantity';

describe('typed quantity', () => {
  it.each([
    ['3', 3, { qty: 3 }],
    [' 12 ', 12, { qty: 12 }],
    ['1', 1, { qty: 1 }],
    ['0', 0, { error: QUANTITY_RULE }],
    ['', 0, { error: QUANTITY_RULE }],
    ['-2', 0, { error: QUANTITY_RULE }],
    ['1.5', 0, { error: QUANTITY_RULE }],
    ['2abc', 0, { error: QUANTITY_RULE }],
    ['1e3', 0, { error: QUANTITY_RULE }],
    ['99999999999999999999', 0, { error: QUANTITY_RULE }],
  ])('"%s" totals as %i and checks as %o', (typed, total, checked) => {
    expect(typedQuantity(typed)).toBe(total);
    expect(checkQuantity(typed)).toEqual(checked);
  });

  it('plus counts up from what is typed; minus stops at 1', () => {
    expect(quantityUp('4')).toBe(5);
    expect(quantityUp('x')).toBe(1);
    expect(quantityDown('4')).toBe(3);
    expect(quantityDown('1')).toBe(1);
    expect(quantityDown('0')).toBe(1);
    expect(quantityDown('')).toBe(1);
  });
});
