// The per-table and per-waiter summaries as the pages once folded them from
// every ticket header of the period, one pass each: the reference the
// grouped reads are checked against.
// A ticket counts as invoiced when its status is 10 and as pending
// otherwise. A ticket is assigned when it carries a waiter's name: one saved
// without a chosen waiter holds the saving user's id and no name, so all
// unassigned tickets share one summary (waiter_id "") whatever their id.
//
//   foldKotsByTable(rows)   one TableKotSummary per table_id, in first-met order
//   foldKotsByWaiter(rows)  one WaiterKotSummary per waiter met, plus the unassigned one
//   kotListTotals(rows)     a ticket list's footer figures

import { KotStatus } from '../../kot/codes';
import { num, text } from '../../db/values';
import { hasInvoiceNo, sumOf } from '../kot/kotTotals';
import type { KotHeader } from '../../kot/records';
import type { TableKotSummary, WaiterKotSummary } from '../kotReportRows';

/** A whole ticket header as `view_kot_master` gives it. */
export type KotReportRow = KotHeader & { table_type?: string };

export function isInvoicedKot(row: Pick<KotReportRow, 'kot_status'>): boolean {
  return num(row.kot_status) === KotStatus.INVOICED;
}

export function isAssignedKot(row: Pick<KotReportRow, 'waiter_name'>): boolean {
  return text(row.waiter_name) !== '';
}

export function foldKotsByTable(rows: readonly KotReportRow[]): TableKotSummary[] {
  const byTable = new Map<string, TableKotSummary>();
  for (const row of rows) {
    const key = text(row.table_id);
    let summary = byTable.get(key);
    if (!summary) {
      summary = { table_id: key, table_name: text(row.table_name), table_type: text(row.table_type), totalKots: 0, pendingKots: 0, invoicedKots: 0, total_amount: 0 };
      byTable.set(key, summary);
    }
    summary.totalKots += 1;
    summary.total_amount += num(row.total_amount);
    if (isInvoicedKot(row)) summary.invoicedKots += 1;
    else summary.pendingKots += 1;
  }
  return [...byTable.values()];
}

export function foldKotsByWaiter(rows: readonly KotReportRow[]): WaiterKotSummary[] {
  const byWaiter = new Map<string, WaiterKotSummary>();
  for (const row of rows) {
    const assigned = isAssignedKot(row);
    const waiterId = assigned ? text(row.waiter_id) : '';
    // A named waiter never merges into the unassigned group, even with an empty id.
    const key = assigned ? `w:${waiterId}` : '';
    let summary = byWaiter.get(key);
    if (!summary) {
      summary = {
        waiter_id: waiterId,
        waiter_name: assigned ? text(row.waiter_name) : '',
        totalKots: 0,
        pendingKots: 0,
        invoicedKots: 0,
        totalItems: 0,
        totalQnty: 0,
        total_amount: 0,
      };
      byWaiter.set(key, summary);
    }
    summary.totalKots += 1;
    summary.totalItems += num(row.item_count);
    summary.totalQnty += num(row.total_qnty);
    summary.total_amount += num(row.total_amount);
    if (isInvoicedKot(row)) summary.invoicedKots += 1;
    else summary.pendingKots += 1;
  }
  return [...byWaiter.values()];
}

/** A ticket list's footer as the pages once took it from the rows in hand. */
export function kotListTotals(rows: readonly Pick<KotReportRow, 'invoice_no' | 'total_amount'>[]) {
  const invoiced = rows.filter(hasInvoiceNo).length;
  return { kots: rows.length, invoiced, pending: rows.length - invoiced, amount: sumOf(rows, 'total_amount') };
}
