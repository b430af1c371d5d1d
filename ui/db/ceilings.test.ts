import { describe, expect, it } from 'vitest';
import { MAX_AMOUNT, MAX_PRICE, MAX_QUANTITY, MAX_RATE, checkAmount, checkPrice, checkQuantity, checkRate, checkSignedAmount, firstProblem, toPaise } from './formats';

describe('what a page may store', () => {
  it.each([
    // typed text as the pricing page reads it, and what the price check answers
    ['0', ''],
    ['120.50', ''],
    ['10000000', ''],
    ['10000000.01', 'MRP cannot be more than 1,00,00,000.00'],
    ['99,999,999,999,999,999,999', 'MRP cannot be more than 1,00,00,000.00'],
    ['1e22', 'MRP cannot be more than 1,00,00,000.00'],
    ['1e400', ''], // toPaise has no value for it: 0
    ['-0.01', 'MRP cannot be negative'],
    ['-5', 'MRP cannot be negative'],
  ])('a price typed %j: %j', (typed, message) => expect(checkPrice(toPaise(typed), 'MRP')).toBe(message));

  it.each([
    [0, ''],
    [1800, ''],
    [MAX_RATE, ''],
    [MAX_RATE + 1, 'GST % must be between 0 and 100'],
    [toPaise('500'), 'GST % must be between 0 and 100'],
    [-1, 'GST % must be between 0 and 100'],
    [12.5, 'GST % must be between 0 and 100'],
    [Number.NaN, 'GST % must be between 0 and 100'],
  ])('a rate of %d hundredths: %j', (rate, message) => expect(checkRate(rate, 'GST %')).toBe(message));

  it.each([
    [0, ''],
    [1, ''],
    [2.5, ''],
    [MAX_QUANTITY, ''],
    [MAX_QUANTITY + 0.001, 'Quantity cannot be more than 99,999'],
    [99_999_999_999, 'Quantity cannot be more than 99,999'],
    [Number.POSITIVE_INFINITY, 'Quantity cannot be more than 99,999'],
    [-1, 'Quantity cannot be negative'],
    [Number.NaN, 'Quantity is not a number'],
  ])('a quantity of %d: %j', (qty, message) => expect(checkQuantity(qty)).toBe(message));

  it.each([
    [0, '', ''],
    [MAX_AMOUNT, '', ''],
    [MAX_AMOUNT + 1, 'Amount cannot be more than 10,00,00,00,000.00', 'Amount must be between -10,00,00,00,000.00 and 10,00,00,00,000.00'],
    [-MAX_AMOUNT, 'Amount cannot be negative', ''],
    [-MAX_AMOUNT - 1, 'Amount cannot be negative', 'Amount must be between -10,00,00,00,000.00 and 10,00,00,00,000.00'],
    [0.5, 'Amount cannot be more than 10,00,00,00,000.00', 'Amount must be between -10,00,00,00,000.00 and 10,00,00,00,000.00'],
  ])('an amount of %d paise: %j, signed %j', (paise, plain, signed) => {
    expect(checkAmount(paise)).toBe(plain);
    expect(checkSignedAmount(paise)).toBe(signed);
  });

  it('keeps the largest line and its taxes a whole number of paise that sums exactly', () => {
    const line = MAX_PRICE * MAX_QUANTITY;
    const withTaxes = line * 4; // three rates of 100 % each
    expect(Number.isSafeInteger(withTaxes * 20)).toBe(true);
    expect(Number.isSafeInteger(MAX_AMOUNT * 9000)).toBe(true);
  });

  it('firstProblem answers the first message', () => {
    expect(firstProblem('', 'B', 'C')).toBe('B');
    expect(firstProblem('', '')).toBe('');
  });
});
