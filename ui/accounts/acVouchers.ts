// Reads of stored account vouchers.
//
//   listAcVouchers(group, [start, end])   the group's vouchers dated in the period (both ends
//                                         inclusive), active or not, by serial; a failed read throws
//   getAcVoucher(id)                      the voucher row, or null; a failed read throws
import { QueryBuilder, TableNames } from '../db';
import { REPORT_UNREADABLE } from '../db/errorText';
import type { Period } from '../frame/period';
import type { AcVoucherRecord } from './records';

export async function listAcVouchers(group: number, [start, end]: Period): Promise<AcVoucherRecord[]> {
  const list = await new QueryBuilder()
    .from(TableNames.APP_AC_VOUCHER)
    .where('vch_group = ? and (long_date >= ? and long_date <= ?)', [group, start, end])
    .orderBy('sl_no asc')
    .getRows<AcVoucherRecord>();
  // An empty list with "Total 0.00" would look like a quiet period.
  if (!list) throw new Error(REPORT_UNREADABLE);
  return list;
}

export function getAcVoucher(id: string): Promise<AcVoucherRecord | null> {
  return new QueryBuilder().from(TableNames.APP_AC_VOUCHER).where('id = ?', [id]).getRow<AcVoucherRecord>();
}
