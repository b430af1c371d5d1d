import { describe, expect, it } from 'vitest';
import { QUANTITY_RULE, checkTypedQuantity, quantityDown, quantityUp, typedQuantity } from './quantity';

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
    ['99999', 99999, { qty: 99999 }],
    ['100000', 100000, { error: 'Quantity cannot be more than 99,999' }],
    ['99999999999', 99999999999, { error: 'Quantity cannot be more than 99,999' }],
    ['99999999999999999999', 0, { error: 'Quantity cannot be more than 99,999' }],
  ])('"%s" totals as %i and checks as %o', (typed, total, checked) => {
    expect(typedQuantity(typed)).toBe(total);
    expect(checkTypedQuantity(typed, 6300)).toEqual(checked);
  });

  it('refuses a count whose line amount passes the amount ceiling', () => {
    expect(checkTypedQuantity('1000', 1_000_000_000)).toEqual({ qty: 1000 });
    expect(checkTypedQuantity('1001', 1_000_000_000)).toEqual({ error: 'Amount cannot be more than 10,00,00,00,000.00' });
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
