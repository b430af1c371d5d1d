// The rows of the voucher reports.
import type { VoucherMaster } from '../vouchers/records';
import type { ItemSalesTotal } from './kotReportRows';

/** A voucher header as the lists read it (`restro_vch_master`). */
export type VoucherReportRow = VoucherMaster;

export type { ItemSalesTotal };

export interface CategorySalesTotal {
  id: string;
  cat_name: string;
  qnty_billed: number;
  amount: number;
}
