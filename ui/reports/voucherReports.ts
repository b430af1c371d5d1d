// The voucher reports' reads. The voucher lists (a year may hold ~100,000
// sales) are read a window at a time: one aggregate read for the count and
// the footer, and window reads of the columns the page draws, live vouchers
// of a group in the report period (both ends inclusive), newest first and,
// within one time, the highest serial first (then the id, so that windows
// never split a tie two ways). Search runs in SQL over the whole period.
// The item and category totals are grouped in SQL. A failed read throws.
//
//   voucherListSource(group, period, search)       headers of the group (the histories)
//   tableVoucherSource(tableId, period, search)    sales of one dining table
//   salesReceiptSource(period, search)             sales with RECEIVED and DUE (the receipts report)
//   itemSummaryByGroup(group, period, variants?)    ItemSalesTotal per item (per price row with variants),
//                                                   from the names and units the lines carry
//   categorySummaryByGroup(group, period)           CategorySalesTotal per present category of the item

import { QueryBuilder, TableNames } from '../db';
import { IN_ID_ORDER } from '../db/idOrder';
import { allOf, searchCondition, type SqlCondition } from '../db/searchSql';
import type { Period } from '../frame/period';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { DUE_SQL, RECEIVED_SQL } from '../vouchers/settledAmounts';
import { VoucherGroups } from '../accounts/voucherTypes';
import type { CategorySalesTotal, ItemSalesTotal, ReceiptReportRow, ReceiptTotals, VoucherListTotals, VoucherReportRow } from './voucherReportRows';
import { REPORT_UNREADABLE, reportRows, reportSql } from '../frame/grid/reportRead';

const NEWEST_FIRST = ['long_date desc', 'sl_no desc', 'id desc'];

/** Searched by the histories (the table's name too, which no column shows), one table's sales and the receipts. */
export const HISTORY_SEARCH = ['vch_no', 'vch_type_name', 'ledger_name', 'table_name'] as const;
export const TABLE_SALES_SEARCH = ['vch_no', 'vch_type_name', 'ledger_name'] as const;
export const RECEIPTS_SEARCH = ['vch_no', 'ledger_name', 'table_name'] as const;

const LIST_COLUMNS = ['id', 'pid', 'vch_type', 'vch_type_name', 'vch_no', 'str_date', 'ledger_name', 'grand_total'];
const LIST_TOTALS = "COUNT(*) AS vouchers, COUNT(DISTINCT NULLIF(CAST(vch_type AS TEXT), '')) AS types, COALESCE(SUM(grand_total), 0) AS amount";
const RECEIPT_COLUMNS = ['id', 'vch_type', 'vch_no', 'str_date', 'ledger_name', 'grand_total', 'rcpt_cash', 'rcpt_bank', `${RECEIVED_SQL} AS received`, `${DUE_SQL} AS due`];
const RECEIPT_TOTALS = `COUNT(*) AS bills, COALESCE(SUM(${RECEIVED_SQL}), 0) AS received, COALESCE(SUM(${DUE_SQL}), 0) AS due, COALESCE(SUM(grand_total), 0) AS billed`;

async function oneRow<Row>(query: QueryBuilder): Promise<Row> {
  const [row] = await reportRows<Row>(query);
  if (!row) throw new Error(REPORT_UNREADABLE);
  return row;
}

/** A window source over the live vouchers `where` selects, newest first. */
function vouchersSource<Row, Totals extends object>(
  where: SqlCondition,
  columns: readonly string[],
  totalsSql: string,
  count: (totals: Totals) => number,
): ListWindowSource<Row, Totals> {
  const query = () => new QueryBuilder().from(TableNames.RESTRO_VCH_MASTER).where(where.sql, where.params);
  return {
    totals: async () => {
      const totals = await oneRow<Totals>(query().select(totalsSql));
      return { count: count(totals), totals };
    },
    rows: (offset, limit) => reportRows<Row>(query().select(columns).orderBy(NEWEST_FIRST).limit(limit).offset(offset)),
  };
}

const live = (group: number, [from, to]: Period): SqlCondition => ({
  sql: 'vch_group = ? and (long_date >= ? and long_date <= ?) and is_active = ?',
  params: [group, from, to, 'Y'],
});

export function voucherListSource(group: number, period: Period, search = ''): ListWindowSource<VoucherReportRow, VoucherListTotals> {
  return vouchersSource(allOf(live(group, period), searchCondition(HISTORY_SEARCH, search)), LIST_COLUMNS, LIST_TOTALS, (t: VoucherListTotals) => t.vouchers);
}

export function tableVoucherSource(tableId: string, period: Period, search = ''): ListWindowSource<VoucherReportRow, VoucherListTotals> {
  const table: SqlCondition = { sql: 'table_id = ?', params: [tableId] };
  return vouchersSource(allOf(live(VoucherGroups.SALES, period), table, searchCondition(TABLE_SALES_SEARCH, search)), LIST_COLUMNS, LIST_TOTALS, (t: VoucherListTotals) => t.vouchers);
}

export function salesReceiptSource(period: Period, search = ''): ListWindowSource<ReceiptReportRow, ReceiptTotals> {
  return vouchersSource(allOf(live(VoucherGroups.SALES, period), searchCondition(RECEIPTS_SEARCH, search)), RECEIPT_COLUMNS, RECEIPT_TOTALS, (t: ReceiptTotals) => t.bills);
}

// The live vouchers of the group in the period, in id order, and their live
// lines; the lines are summed per item, and only the sums meet the item masters.
const liveVouchersById = (join: string) =>
  `FROM (SELECT id, cid FROM ${TableNames.RESTRO_VCH_MASTER} WHERE vch_group = ? AND is_active = 'Y' AND long_date >= ? AND long_date <= ? ${IN_ID_ORDER}) m ` +
  `CROSS JOIN ${TableNames.RESTRO_VCH_ITEMS} vch ON ${join} WHERE vch.is_active = 'Y'`;

export function itemSummaryByGroup(group: number, [from, to]: Period, variants = false): Promise<ItemSalesTotal[]> {
  const [columns, grouping] = variants
    ? ['vch.pricing_id as id, vch.item_name, vch.item_variant as variant_name, vch.unit', 'vch.pricing_id, vch.item_name, vch.item_variant, vch.unit']
    : ['vch.item_id as id, vch.item_name, vch.unit', 'vch.item_id, vch.item_name, vch.unit'];
  return reportSql(
    `SELECT ${columns}, SUM(vch.qnty_billed) as qnty_billed, SUM(vch.item_total_incl) as amount ` +
      `${liveVouchersById('vch.master_id = m.id AND vch.cid = m.cid')} GROUP BY ${grouping}`,
    [group, from, to],
  );
}

export function categorySummaryByGroup(group: number, [from, to]: Period): Promise<CategorySalesTotal[]> {
  const perItem = `SELECT vch.item_id, SUM(vch.qnty_billed) AS qnty_billed, SUM(vch.item_total_incl) AS amount ${liveVouchersById('vch.master_id = m.id')} GROUP BY vch.item_id`;
  return reportSql(
    `SELECT i.cat_id as id, i.cat_name, SUM(s.qnty_billed) as qnty_billed, SUM(s.amount) as amount FROM (${perItem}) s ` +
      `INNER JOIN ${TableNames.RESTRO_INVENTORY_MASTER} i ON i.id = s.item_id GROUP BY i.cat_id, i.cat_name`,
    [group, from, to],
  );
}
