// The footers and searches of the ticket summary pages, over the rows a page
// shows (the ticket item summary alone totals every loaded row); the ticket
// lists take theirs from SQL.
import { num, text } from '../../db/values';
import { searchRows } from '../../frame/grid/rowSearch';
import type { ItemSalesTotal, WaiterKotSummary } from '../kotReportRows';

export const NOT_ASSIGNED = 'NOT ASSIGNED';

/** A ticket list shows a ticket as invoiced when it carries an invoice number. */
export const hasInvoiceNo = (row: { invoice_no?: unknown }) => text(row.invoice_no) !== '';

export function sumOf<Row>(rows: readonly Row[], field: keyof Row): number {
  return rows.reduce((sum, row) => sum + num(row[field]), 0);
}

/** A table's or waiter's mean ticket value in paise; a zero count divides by 1. */
export function averageKotValue(totalAmount: number, totalKots: number): number {
  return num(totalAmount) / (num(totalKots) || 1);
}

export interface ItemTotals {
  itemTypes: number;
  qnty: number;
  amount: number;
}

export function itemTotals(rows: readonly Pick<ItemSalesTotal, 'qnty_billed' | 'amount'>[]): ItemTotals {
  return { itemTypes: rows.length, qnty: sumOf(rows, 'qnty_billed'), amount: sumOf(rows, 'amount') };
}

/** "-" for the plain price row or no variant. */
export function variantText(name: unknown): string {
  const v = text(name);
  return v === '' || v === 'PRIMARY' ? '-' : v;
}

/** The unassigned group is the one without a name. */
export function waiterLabel(row: Pick<WaiterKotSummary, 'waiter_name'>): string {
  return text(row.waiter_name) === '' ? NOT_ASSIGNED : row.waiter_name;
}

/** By name; the unassigned row also stays when "not assigned" holds the text. */
export function searchWaiters(rows: readonly WaiterKotSummary[], search: string): WaiterKotSummary[] {
  const wanted = search.toLowerCase();
  return rows.filter((row) => {
    if (text(row.waiter_name).toLowerCase().includes(wanted)) return true;
    return waiterLabel(row) === NOT_ASSIGNED && NOT_ASSIGNED.toLowerCase().includes(wanted);
  });
}

export { searchRows };
