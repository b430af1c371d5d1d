import { describe, expect, it } from 'vitest';
import { formatAmount } from '../../db/formats';
import { blankKot } from '../../kot/records';
import { KOT_LIST_SEARCH, type WaiterKotSummary } from '../kotReportRows';
import { foldKotsByTable, foldKotsByWaiter, kotListTotals, type KotReportRow } from '../testing/referenceFolds';
import { averageKotValue, itemTotals, searchRows, searchWaiters, variantText, waiterLabel } from './kotTotals';

const kot = (fields: Partial<KotReportRow>): KotReportRow => ({ ...blankKot(), table_type: 'HALL', ...fields });

describe('ticket folds', () => {
  const rows = [
    kot({ id: 'a', table_id: 'T1', table_name: 'ONE', waiter_id: 'W1', waiter_name: 'RAVI', kot_status: 10, total_amount: 500, item_count: 2, total_qnty: 3 }),
    kot({ id: 'b', table_id: 'T2', table_name: 'TWO', table_type: 'GARDEN', waiter_id: 'U1', waiter_name: '', kot_status: 0, total_amount: 200, item_count: 1, total_qnty: 1 }),
    kot({ id: 'c', table_id: 'T1', table_name: 'RENAMED', waiter_id: 'W1', waiter_name: '', kot_status: 3, total_amount: 100, item_count: 1, total_qnty: 2 }),
    kot({ id: 'd', table_id: 'T1', waiter_id: 'U2', waiter_name: '', kot_status: 10, total_amount: undefined as unknown as number, item_count: 4, total_qnty: 4 }),
    kot({ id: 'e', table_id: 'T2', waiter_id: 'W1', waiter_name: 'RAVI K', kot_status: 0, total_amount: 50, item_count: 1, total_qnty: 1 }),
  ];

  it('sums by table in first-met order, the name and type of the first ticket, status 10 as invoiced', () => {
    expect(foldKotsByTable(rows)).toEqual([
      { table_id: 'T1', table_name: 'ONE', table_type: 'HALL', totalKots: 3, pendingKots: 1, invoicedKots: 2, total_amount: 600 },
      { table_id: 'T2', table_name: 'TWO', table_type: 'GARDEN', totalKots: 2, pendingKots: 2, invoicedKots: 0, total_amount: 250 },
    ]);
  });

  it('puts every ticket without a waiter name in one unassigned group, whatever its waiter id', () => {
    expect(foldKotsByWaiter(rows)).toEqual([
      { waiter_id: 'W1', waiter_name: 'RAVI', totalKots: 2, pendingKots: 1, invoicedKots: 1, totalItems: 3, totalQnty: 4, total_amount: 550 },
      { waiter_id: '', waiter_name: '', totalKots: 3, pendingKots: 2, invoicedKots: 1, totalItems: 6, totalQnty: 7, total_amount: 300 },
    ]);
  });

  it('answers nothing for no tickets', () => {
    expect([foldKotsByTable([]), foldKotsByWaiter([])]).toEqual([[], []]);
  });
});

describe('ticket report footers', () => {
  it('counts invoiced tickets by their invoice number and the rest as pending', () => {
    const rows = [kot({ invoice_no: 'S/1', total_amount: 100 }), kot({ invoice_no: '', total_amount: 250 }), kot({ total_amount: 5 })];
    expect(kotListTotals(rows)).toEqual({ kots: 3, invoiced: 1, pending: 2, amount: 355 });
  });

  it.each([
    [1000, 3, '3.33'],
    [1000, 0, '10.00'],
    [0, 0, '0.00'],
    [250, 2, '1.25'],
  ])('AVG KOT VALUE of %i paise over %i tickets shows %s', (amount, count, shown) => {
    expect(formatAmount(averageKotValue(amount, count))).toBe(shown);
  });

  it('totals item rows: kinds, quantity and amount', () => {
    expect(itemTotals([{ qnty_billed: 2, amount: 400 }, { qnty_billed: 0.5, amount: 75 }])).toEqual({ itemTypes: 2, qnty: 2.5, amount: 475 });
  });

  it.each([
    ['PRIMARY', '-'],
    ['', '-'],
    [undefined, '-'],
    ['LARGE', 'LARGE'],
  ])('shows variant %s as %s', (name, shown) => {
    expect(variantText(name)).toBe(shown);
  });
});

describe('ticket report searches', () => {
  const numbered = [12, 112, 120, 21, 7].map((n) => kot({ id: String(n), kot_sl_no: n, table_name: n === 7 ? 'T12' : 'HALL' }));

  it('finds ticket numbers as text, and the other listed fields', () => {
    expect(searchRows(numbered, KOT_LIST_SEARCH, '12').map((r) => r.kot_sl_no)).toEqual([12, 112, 120, 7]);
    expect(searchRows(numbered, KOT_LIST_SEARCH, '')).toHaveLength(5);
  });

  const waiters: WaiterKotSummary[] = [
    { waiter_id: 'W1', waiter_name: 'ASSIGNED ANIL', totalKots: 1, pendingKots: 1, invoicedKots: 0, totalItems: 1, totalQnty: 1, total_amount: 1 },
    { waiter_id: 'W2', waiter_name: 'RAVI', totalKots: 1, pendingKots: 1, invoicedKots: 0, totalItems: 1, totalQnty: 1, total_amount: 1 },
    { waiter_id: '', waiter_name: '', totalKots: 1, pendingKots: 1, invoicedKots: 0, totalItems: 1, totalQnty: 1, total_amount: 1 },
  ];

  it.each([
    ['assigned', ['ASSIGNED ANIL', 'NOT ASSIGNED']],
    ['NOT', ['NOT ASSIGNED']],
    ['ravi', ['RAVI']],
    ['', ['ASSIGNED ANIL', 'RAVI', 'NOT ASSIGNED']],
  ])('waiter search %j keeps %j', (search, kept) => {
    expect(searchWaiters(waiters, search).map(waiterLabel)).toEqual(kept);
  });
});
