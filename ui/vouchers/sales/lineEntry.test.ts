import { describe, expect, it } from 'vitest';
import { blankVoucherLine, blankVoucherMaster } from '../records';
import { DISCOUNT_OVER_PRICE, QUANTITY_NOT_WHOLE, buildSalesLine, lineAmountText, lineEntry } from './lineEntry';

const NOT_WHOLE = { error: QUANTITY_NOT_WHOLE };
const THALI = { id: 'P1', item_id: 'I1', item_name: 'THALI', gst_p: 500, vat_p: 0, service_p: 0, unit: 'PLATE', unit_decimal: 0 };
const header = { ...blankVoucherMaster(), id: 'H1', io_type: 'O' };

describe('the sales line editor', () => {
  it.each([
    ['2', '105.00', '0', { qnty: 2, priceIncl: 10500, discIncl: 0 }],
    [' 3 ', '1,250.50', '50', { qnty: 3, priceIncl: 125050, discIncl: 5000 }],
    ['2.5', '10', '0', NOT_WHOLE],
    ['abc', '10', '0', NOT_WHOLE],
    ['1e2', '10', '0', NOT_WHOLE],
    ['0x10', '10', '0', NOT_WHOLE],
    ['+2', '10', '0', NOT_WHOLE],
    ['0', '10', '0', NOT_WHOLE],
    ['-1', '10', '0', NOT_WHOLE],
    ['100000', '10', '0', { error: 'Quantity cannot be more than 99,999' }],
    ['1', '-5', '0', { error: 'Price cannot be negative' }],
    ['1', '10000001', '0', { error: 'Price cannot be more than 1,00,00,000.00' }],
    ['1', '10', '-1', { error: 'Disc. cannot be negative' }],
    ['1', '10', '10.01', { error: DISCOUNT_OVER_PRICE }],
  ])('quantity %j at price %j less %j', (qnty, price, disc, expected) => {
    expect(lineEntry(qnty, price, disc)).toEqual(expected);
  });

  it('shows as its amount what the saved line stores, from the same quantity', () => {
    const cases: [string, string, string, string][] = [
      ['2', '105.00', '0', '210.00'],
      ['3', '105.00', '5.25', '299.25'],
      ['1e2', '105.00', '0', '0.00'],
      ['0x10', '105.00', '0', '0.00'],
      ['2.5', '105.00', '0', '0.00'],
    ];
    for (const [qnty, price, disc, shown] of cases) {
      expect(lineAmountText(header, THALI, qnty, price, disc), `${qnty} at ${price} less ${disc}`).toBe(shown);
      const entry = lineEntry(qnty, price, disc);
      if ('error' in entry) continue;
      expect(buildSalesLine(blankVoucherLine(), header, THALI, entry).item_total_incl).toBeCloseTo(Number(shown) * 100, 6);
    }
  });

  it('takes the discount off the price before tax, so the tax follows it, and counts the voucher-wide rate', () => {
    const line = buildSalesLine(blankVoucherLine(), header, THALI, { qnty: 2, priceIncl: 10500, discIncl: 1050 });
    expect([line.disc_a, line.trade_disc, line.item_total_excl, line.gst_a, line.item_total_incl]).toEqual([1000, 2000, 18000, 900, 18900]);
    const discounted = buildSalesLine(blankVoucherLine(), { ...header, disc_p: 1000 }, THALI, { qnty: 2, priceIncl: 10500, discIncl: 1050 });
    expect([discounted.cash_disc, discounted.item_total_incl]).toEqual([1800, 17010]);
    expect(lineAmountText({ ...header, disc_p: 1000 }, THALI, '2', '105', '10.50')).toBe('170.10');
  });
});
