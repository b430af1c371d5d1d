// The rows of the ticket reports.
import type { KotHeader, KotLineView } from '../kot/records';

/** A ticket header as the reports read it: `view_kot_master` adds the table's type. */
export type KotReportRow = KotHeader & { table_type?: string };

/** A line of `view_kot_items`. */
export type KotReportLine = KotLineView;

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
