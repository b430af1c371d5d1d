import { describe, expect, it } from 'vitest';
import { lineAmountText, lineEntry } from './lineEntry';

describe('the sales line editor', () => {
  it.each([
    ['2', '105.00', { qnty: 2, priceIncl: 10500 }],
    [' 3 ', '1,250.50', { qnty: 3, priceIncl: 125050 }],
    ['2.5', '10', { error: 'Quantity must be a whole number of at least 1' }],
    ['abc', '10', { error: 'Quantity must be a whole number of at least 1' }],
    ['0', '10', { error: 'Quantity must be a whole number of at least 1' }],
    ['-1', '10', { error: 'Quantity must be a whole number of at least 1' }],
    ['100000', '10', { error: 'Quantity cannot be more than 99,999' }],
    ['1', '-5', { error: 'Price cannot be negative' }],
    ['1', '10000001', { error: 'Price cannot be more than 1,00,00,000.00' }],
  ])('quantity %j at price %j', (qnty, price, expected) => {
    expect(lineEntry(qnty, price)).toEqual(expected);
  });

  it('shows the amount of the whole quantity', () => {
    expect([lineAmountText('2.5', '10.00'), lineAmountText('abc', '10'), lineAmountText('3', '1.5')]).toEqual(['20.00', '0.00', '4.50']);
  });
});
