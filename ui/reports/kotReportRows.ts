// The rows of the ticket reports.
import type { KotHeader, KotLineView } from '../kot/records';

/** The header columns every ticket list draws, links from or totals. */
export const KOT_ROW_COLUMNS = [
  'id', 'long_date', 'kot_sl_no', 'kot_type', 'kot_type_name', 'table_id', 'table_name',
  'invoice_id', 'invoice_no', 'item_count', 'total_qnty', 'total_amount',
] as const satisfies readonly (keyof KotHeader)[];

/** A ticket header as the lists read it; one waiter's list adds the name for its title, the deleted list the deletion's time and reason. */
export type KotReportRow = Pick<KotHeader, (typeof KOT_ROW_COLUMNS)[number]> & Partial<Pick<KotHeader, 'waiter_name' | 'modify_on' | 'kot_note'>>;

/** The fields each ticket list's search looks in. */
export const KOT_LIST_SEARCH = ['kot_sl_no', 'table_name', 'invoice_no'] as const satisfies readonly (keyof KotReportRow)[];
export const PENDING_SEARCH = ['kot_sl_no', 'table_name'] as const satisfies readonly (keyof KotReportRow)[];
export const ITEM_LINE_SEARCH = ['kot_sl_no', 'table_name', 'invoice_no'] as const satisfies readonly (keyof KotReportLine)[];

/** A ticket list's footer over all its tickets: invoiced are those with an invoice number. */
export interface KotListTotals {
  kots: number;
  invoiced: number;
  amount: number;
  /** One table's or one waiter's list: the name its newest ticket carries, before any search. */
  heading?: string | null;
}

/** The lines of one item: their count and sums. */
export interface KotLineTotals {
  lines: number;
  qnty: number;
  amount: number;
}

/** The line columns the lines of one item draw and link from. */
export const KOT_LINE_COLUMNS = [
  'id', 'kot_master_id', 'long_date', 'fyear', 'kot_sl_no', 'table_name', 'invoice_no', 'qnty_billed', 'unit', 'price', 'amount',
] as const satisfies readonly (keyof KotLineView)[];

/** A line of `view_kot_items` as the lines of one item read it. */
export type KotReportLine = Pick<KotLineView, (typeof KOT_LINE_COLUMNS)[number]>;

export interface TableKotSummary {
  table_id: string;
  table_name: string;
  table_type: string;
  totalKots: number;
  pendingKots: number;
  invoicedKots: number;
  total_amount: number;
}

export interface WaiterKotSummary {
  /** "" for the unassigned group. */
  waiter_id: string;
  waiter_name: string;
  totalKots: number;
  pendingKots: number;
  invoicedKots: number;
  totalItems: number;
  totalQnty: number;
  total_amount: number;
}

/** One item (or one price row with variants) and its summed quantity and amount. */
export interface ItemSalesTotal {
  id: string;
  item_name: string;
  /** Only when variants are shown. */
  variant_name?: string;
  unit: string;
  qnty_billed: number;
  amount: number;
}
