import { describe, expect, it } from 'vitest';
import { formatAmount } from '../../db/formats';
import { categorySummaryTitle, itemSummaryTitle, voucherHistoryTitle } from '../reportTitles';
import { dueOf, receiptTotals, voucherListTotals } from './voucherTotals';

describe('receipts on sales', () => {
  it.each([
    ['paid in part', { grand_total: 50000, rcpt_total: 20000 }, '300.00'],
    ['never settled', { grand_total: 45000, rcpt_total: 0 }, '450.00'],
    ['overpaid', { grand_total: 45000, rcpt_total: 50000 }, '-50.00'],
    ['without figures', {}, '0.00'],
  ])('DUE of a bill %s', (_case, bill, due) => {
    expect(formatAmount(dueOf(bill as never))).toBe(due);
  });

  it('the footer sums what was received and every due, negative ones included', () => {
    const bills = [
      { grand_total: 50000, rcpt_total: 20000 },
      { grand_total: 45000, rcpt_total: 0 },
      { grand_total: 45000, rcpt_total: 50000 },
    ];
    expect(receiptTotals(bills)).toEqual({ bills: 3, received: 70000, due: 70000, billed: 140000 });
  });
});

describe('voucher lists', () => {
  it('count the distinct voucher types shown, and sum their totals', () => {
    const rows = [
      { vch_type: 105, grand_total: 1000 },
      { vch_type: 102, grand_total: 500 },
      { vch_type: 105, grand_total: undefined },
    ];
    expect(voucherListTotals(rows as never)).toEqual({ vouchers: 3, types: 2, amount: 1500 });
  });

  it.each([
    [1, 'Sales History', 'Sales Item Summary', 'Sales Category Summary'],
    [3, 'Purchase History', 'Purchase Item Summary', 'Purchase Category Summary'],
    [12, 'Consumption History', 'Item Summary', 'Category Summary'],
    [27, 'Voucher History', 'Item Summary', 'Category Summary'],
  ])('group %i is titled %s, %s and %s', (group, history, items, categories) => {
    expect([voucherHistoryTitle(group).title, itemSummaryTitle(group).title, categorySummaryTitle(group).title]).toEqual([history, items, categories]);
  });
});
