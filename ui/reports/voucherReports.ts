// The voucher reports' reads: live vouchers of a group in the report period
// (both ends inclusive), newest first and, within one time, the highest
// serial first; and the item and category totals of their live lines. One
// SELECT each; a failed read throws.
//
//   listVouchersByGroup(group, period)              headers of the group
//   listTableVouchers(tableId, period)              sales of one dining table
//   listSalesVouchers(period)                       sales (the receipts report)
//   itemSummaryByGroup(group, period, variants?)    ItemSalesTotal per item (per price row with variants),
//                                                   from the names and units the lines carry
//   categorySummaryByGroup(group, period)           CategorySalesTotal per present category of the item

import { QueryBuilder, TableNames } from '../db';
import type { Period } from '../frame/period';
import { VoucherGroups } from '../vouchers/voucherTypes';
import type { CategorySalesTotal, ItemSalesTotal, VoucherReportRow } from './voucherReportRows';
import { reportRows, reportSql } from './reportRead';

const NEWEST_FIRST = ['long_date desc', 'sl_no desc'];

export function listVouchersByGroup(group: number, [from, to]: Period): Promise<VoucherReportRow[]> {
  return reportRows(
    new QueryBuilder()
      .from(TableNames.RESTRO_VCH_MASTER)
      .where('vch_group = ? and (long_date >= ? and long_date <= ?) and is_active = ?', [group, from, to, 'Y'])
      .orderBy(NEWEST_FIRST),
  );
}

export function listTableVouchers(tableId: string, [from, to]: Period): Promise<VoucherReportRow[]> {
  return reportRows(
    new QueryBuilder()
      .from(TableNames.RESTRO_VCH_MASTER)
      .where('vch_group = ? and table_id = ? and (long_date >= ? and long_date <= ?) and is_active = ?', [VoucherGroups.SALES, tableId, from, to, 'Y'])
      .orderBy(NEWEST_FIRST),
  );
}

export function listSalesVouchers(period: Period): Promise<VoucherReportRow[]> {
  return listVouchersByGroup(VoucherGroups.SALES, period);
}

export function itemSummaryByGroup(group: number, [from, to]: Period, variants = false): Promise<ItemSalesTotal[]> {
  const query = new QueryBuilder()
    .from(`${TableNames.RESTRO_VCH_ITEMS} i`)
    .innerJoin(`${TableNames.RESTRO_VCH_MASTER} m`, 'm.id = i.master_id AND m.cid = i.cid')
    .where("m.vch_group = ? AND m.is_active = 'Y' AND i.is_active = 'Y' AND m.long_date >= ? AND m.long_date <= ?", [group, from, to]);
  const grouped = variants
    ? query
        .select('i.pricing_id as id, i.item_name, i.item_variant as variant_name, i.unit, SUM(i.qnty_billed) as qnty_billed, SUM(i.item_total_incl) as amount')
        .groupBy('i.pricing_id, i.item_name, i.item_variant, i.unit')
    : query.select('i.item_id as id, i.item_name, i.unit, SUM(i.qnty_billed) as qnty_billed, SUM(i.item_total_incl) as amount').groupBy('i.item_id, i.item_name, i.unit');
  return reportRows(grouped);
}

// Each item's lines are summed before the item masters are joined, so each
// master is looked up once per item rather than once per line.
export function categorySummaryByGroup(group: number, [from, to]: Period): Promise<CategorySalesTotal[]> {
  const perItem =
    'SELECT vch.item_id, SUM(vch.qnty_billed) AS qnty_billed, SUM(vch.item_total_incl) AS amount ' +
    `FROM ${TableNames.RESTRO_VCH_ITEMS} vch INNER JOIN ${TableNames.RESTRO_VCH_MASTER} m ON m.id = vch.master_id ` +
    "WHERE m.vch_group = ? AND m.is_active = 'Y' AND vch.is_active = 'Y' AND (m.long_date >= ? AND m.long_date <= ?) GROUP BY vch.item_id";
  return reportSql(
    `SELECT i.cat_id as id, i.cat_name, SUM(s.qnty_billed) as qnty_billed, SUM(s.amount) as amount FROM (${perItem}) s ` +
      `INNER JOIN ${TableNames.RESTRO_INVENTORY_MASTER} i ON i.id = s.item_id GROUP BY i.cat_id, i.cat_name`,
    [group, from, to],
  );
}
