// The footers and searches of the voucher report pages, over the rows shown.
import { num, text } from '../../db/values';
import type { VoucherReportRow } from '../voucherReportRows';

export const HISTORY_SEARCH = ['vch_no', 'vch_type_name', 'ledger_name', 'table_name'] as const satisfies readonly (keyof VoucherReportRow)[];
export const TABLE_SALES_SEARCH = ['vch_no', 'vch_type_name', 'ledger_name'] as const satisfies readonly (keyof VoucherReportRow)[];
export const RECEIPTS_SEARCH = ['vch_no', 'ledger_name', 'table_name'] as const satisfies readonly (keyof VoucherReportRow)[];

export interface VoucherListTotals {
  vouchers: number;
  types: number;
  amount: number;
}

export function voucherListTotals(rows: readonly Pick<VoucherReportRow, 'vch_type' | 'grand_total'>[]): VoucherListTotals {
  const types = new Set(rows.map((r) => text(r.vch_type)).filter((t) => t !== ''));
  return { vouchers: rows.length, types: types.size, amount: rows.reduce((s, r) => s + num(r.grand_total), 0) };
}

type Settled = Pick<VoucherReportRow, 'grand_total' | 'rcpt_total'>;

/** What the bill still wants: the total less what was received; below 0 when overpaid. */
export const dueOf = (row: Settled): number => num(row.grand_total) - num(row.rcpt_total);

export interface ReceiptTotals {
  bills: number;
  received: number;
  due: number;
  billed: number;
}

export function receiptTotals(rows: readonly Settled[]): ReceiptTotals {
  return {
    bills: rows.length,
    received: rows.reduce((s, r) => s + num(r.rcpt_total), 0),
    due: rows.reduce((s, r) => s + dueOf(r), 0),
    billed: rows.reduce((s, r) => s + num(r.grand_total), 0),
  };
}
