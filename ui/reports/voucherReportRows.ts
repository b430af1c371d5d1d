// The rows of the voucher reports: only the columns each page draws.
import type { VoucherMaster } from '../vouchers/records';
import type { ItemSalesTotal } from './kotReportRows';

/** A voucher header as the histories and one table's sales draw it. */
export type VoucherReportRow = Pick<VoucherMaster, 'id' | 'pid' | 'vch_type' | 'vch_type_name' | 'vch_no' | 'str_date' | 'ledger_name' | 'grand_total'>;

/** A sale as the receipts report draws it, with what was received and what is due. */
export type ReceiptReportRow = Pick<VoucherMaster, 'id' | 'vch_type' | 'vch_no' | 'str_date' | 'ledger_name' | 'grand_total' | 'rcpt_cash' | 'rcpt_bank'> & {
  received: number;
  due: number;
};

/** The histories' footer over every voucher of the list. */
export interface VoucherListTotals {
  vouchers: number;
  types: number;
  amount: number;
}

/** The receipts report's footer over every bill of the list. */
export interface ReceiptTotals {
  bills: number;
  received: number;
  due: number;
  billed: number;
}

export type { ItemSalesTotal };

export interface CategorySalesTotal {
  id: string;
  cat_name: string;
  qnty_billed: number;
  amount: number;
}
