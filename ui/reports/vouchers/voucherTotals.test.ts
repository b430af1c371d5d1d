import { describe, expect, it } from 'vitest';
import { formatAmount } from '../../db/formats';
import { categorySummaryTitle, itemSummaryTitle, voucherHistoryTitle } from '../reportTitles';
import { dueOf, receivedOf } from './voucherTotals';

describe('receipts on sales', () => {
  it.each([
    ['paid in part', { grand_total: 50000, rcpt_cash: 20000, rcpt_bank: 0 }, '200.00', '300.00'],
    ['part cash, part bank', { grand_total: 50000, rcpt_cash: 20000, rcpt_bank: 30000 }, '500.00', '0.00'],
    ['never settled', { grand_total: 45000, rcpt_cash: 0, rcpt_bank: 0 }, '0.00', '450.00'],
    ['overpaid by bank: no due below zero', { grand_total: 45000, rcpt_cash: 0, rcpt_bank: 50000 }, '500.00', '0.00'],
    ['without figures', {}, '0.00', '0.00'],
  ])('RECEIVED and DUE of a bill %s', (_case, bill, received, due) => {
    expect([formatAmount(receivedOf(bill as never)), formatAmount(dueOf(bill as never))]).toEqual([received, due]);
  });
});

describe('voucher report titles', () => {
  it.each([
    [1, 'Sales History', 'Sales Item Summary', 'Sales Category Summary'],
    [3, 'Purchase History', 'Purchase Item Summary', 'Purchase Category Summary'],
    [12, 'Consumption History', 'Item Summary', 'Category Summary'],
    [27, 'Voucher History', 'Item Summary', 'Category Summary'],
  ])('group %i is titled %s, %s and %s', (group, history, items, categories) => {
    expect([voucherHistoryTitle(group).title, itemSummaryTitle(group).title, categorySummaryTitle(group).title]).toEqual([history, items, categories]);
  });
});
