// Reads of stored account vouchers.
//
//   acVoucherSource(group, [start, end], search)   the group's vouchers dated in the period (both
//       ends inclusive), active or not, by serial, read a window at a time with the columns the
//       lists draw; the search (both ledgers and the number) and the count and total run in SQL
//       over the whole period; a failed read throws
//   getAcVoucher(id)                      the voucher row, or null; a failed read throws
import { QueryBuilder, TableNames } from '../db';
import { allOf, searchCondition } from '../db/searchSql';
import type { ListWindowSource } from '../frame/grid/listWindow';
import type { Period } from '../frame/period';
import type { AcVoucherRecord } from './records';

export const AC_VOUCHER_SEARCH_FIELDS = ['dr_ledger_name', 'cr_ledger_name', 'vch_no'] as const;

/** A voucher as the lists draw it. */
export type AcVoucherListRow = Pick<AcVoucherRecord, 'id' | 'vch_type' | 'long_date' | 'vch_no' | 'dr_ledger_name' | 'cr_ledger_name' | 'note' | 'amount'>;

export interface AcVoucherListTotals {
  entries: number;
  amount: number;
}

const LIST_COLUMNS = ['id', 'vch_type', 'long_date', 'vch_no', 'dr_ledger_name', 'cr_ledger_name', 'note', 'amount'];
const LIST_UNREAD = 'the vouchers could not be read';

export function acVoucherSource(group: number, [start, end]: Period, search = ''): ListWindowSource<AcVoucherListRow, AcVoucherListTotals> {
  const where = allOf({ sql: 'vch_group = ? and (long_date >= ? and long_date <= ?)', params: [group, start, end] }, searchCondition(AC_VOUCHER_SEARCH_FIELDS, search));
  const query = () => new QueryBuilder().from(TableNames.APP_AC_VOUCHER).where(where.sql, where.params);
  return {
    totals: async () => {
      const [row] = (await query().select('COUNT(*) AS entries, COALESCE(SUM(amount), 0) AS amount').getRows<AcVoucherListTotals>()) ?? [];
      if (!row) throw new Error(LIST_UNREAD);
      return { count: Number(row.entries), totals: { entries: Number(row.entries), amount: Number(row.amount) } };
    },
    rows: async (offset, limit) => {
      // The serial, then the order of writing, so windows never split a tie two ways.
      const rows = await query().select(LIST_COLUMNS).orderBy(['sl_no asc', 'rowid asc']).limit(limit).offset(offset).getRows<AcVoucherListRow>();
      if (!rows) throw new Error(LIST_UNREAD);
      return rows;
    },
  };
}

export function getAcVoucher(id: string): Promise<AcVoucherRecord | null> {
  return new QueryBuilder().from(TableNames.APP_AC_VOUCHER).where('id = ?', [id]).getRow<AcVoucherRecord>();
}
