// The report reads as they were before they named their columns and grouped
// in SQL: every column of every row, the summaries folded in the page. Kept
// only as the reference that the present reads must answer alike, row for
// row, and that the benchmarks compare them with.
import { openCompanyDb, QueryBuilder, TableNames, ViewNames } from '../../db';
import type { Period } from '../../frame/period';
import { KotStatus } from '../../kot/codes';
import type { KotLineView } from '../../kot/records';
import { reportRows } from '../../frame/grid/reportRead';
import type { ItemSalesTotal, TableKotSummary, WaiterKotSummary } from '../kotReportRows';
import type { CategorySalesTotal } from '../voucherReportRows';
import type { VoucherMaster } from '../../vouchers/records';
import { foldKotsByTable, foldKotsByWaiter, type KotReportRow } from './referenceFolds';

const IN_PERIOD = 'long_date >= ? and long_date <= ?';
const NEWEST_FIRST = 'long_date desc';
const UNASSIGNED = "(waiter_name is null or waiter_name = '')";

const kotMasters = () => new QueryBuilder().from(ViewNames.VIEW_KOT_MASTER);
const kotLines = () => new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS);

export const listKotsInPeriod = ([from, to]: Period) => reportRows<KotReportRow>(kotMasters().where(IN_PERIOD, [from, to]).orderBy(NEWEST_FIRST));

export const listTableKots = (tableId: string, [from, to]: Period) =>
  reportRows<KotReportRow>(kotMasters().where(`table_id = ? and ${IN_PERIOD}`, [tableId, from, to]).orderBy(NEWEST_FIRST));

export function listWaiterKots(waiterId: string | undefined, [from, to]: Period) {
  const query = waiterId ? kotMasters().where(`waiter_id = ? and ${IN_PERIOD}`, [waiterId, from, to]) : kotMasters().where(`${UNASSIGNED} and ${IN_PERIOD}`, [from, to]);
  return reportRows<KotReportRow>(query.orderBy(NEWEST_FIRST));
}

export const listPendingKots = ([from, to]: Period) =>
  reportRows<KotReportRow>(kotMasters().where(`kot_status < ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));

export const listInvoicedKots = ([from, to]: Period) =>
  reportRows<KotReportRow>(kotMasters().where(`kot_status == ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));

const periodKots = ([from, to]: Period) => reportRows<KotReportRow>(kotMasters().where(IN_PERIOD, [from, to]));

export const summariseKotsByTable = async (period: Period): Promise<TableKotSummary[]> => foldKotsByTable(await periodKots(period));

export const summariseKotsByWaiter = async (period: Period): Promise<WaiterKotSummary[]> => foldKotsByWaiter(await periodKots(period));

export const listDeletedKots = ([from, to]: Period) =>
  reportRows<KotReportRow>(
    new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).where("is_active = 'N' and modify_on >= ? and modify_on <= ?", [from, to]).orderBy('modify_on desc'),
  );

function kotItemTotals(query: QueryBuilder, variants: boolean): Promise<ItemSalesTotal[]> {
  const grouped = variants
    ? query
        .select('price_id as id, item_name, variant_name, unit, sum(qnty_billed) as qnty_billed, sum(amount) as amount')
        .groupBy('price_id, item_name, variant_name, unit')
    : query.select('item_id as id, item_name, unit, sum(qnty_billed) as qnty_billed, sum(amount) as amount').groupBy('item_id, item_name, unit');
  return reportRows(grouped.orderBy('item_name asc'));
}

export const summariseKotItems = ([from, to]: Period, variants: boolean) => kotItemTotals(kotLines().where(IN_PERIOD, [from, to]), variants);

export function summariseWaiterKotItems(waiterId: string | undefined, [from, to]: Period, variants: boolean) {
  const query = waiterId ? kotLines().where(`waiter_id = ? and ${IN_PERIOD}`, [waiterId, from, to]) : kotLines().where(`${UNASSIGNED} and ${IN_PERIOD}`, [from, to]);
  return kotItemTotals(query, variants);
}

export const listItemKotLines = (id: string, [from, to]: Period) =>
  reportRows<KotLineView>(kotLines().where(`(item_id = ? or price_id = ?) and (${IN_PERIOD})`, [id, id, from, to]).orderBy(NEWEST_FIRST));

export const listVouchersByGroup = (group: number, [from, to]: Period) =>
  reportRows<VoucherMaster>(
    new QueryBuilder()
      .from(TableNames.RESTRO_VCH_MASTER)
      .where('vch_group = ? and (long_date >= ? and long_date <= ?) and is_active = ?', [group, from, to, 'Y'])
      .orderBy(['long_date desc', 'sl_no desc']),
  );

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

export const categorySummaryByGroup = (group: number, [from, to]: Period) =>
  reportRows<CategorySalesTotal>(
    new QueryBuilder()
      .select('i.cat_id as id, i.cat_name,  SUM(vch.qnty_billed) as qnty_billed,  SUM(vch.item_total_incl) as amount')
      .from(`${TableNames.RESTRO_VCH_ITEMS} vch`)
      .innerJoin(`${TableNames.RESTRO_INVENTORY_MASTER} i`, 'i.id = vch.item_id')
      .innerJoin(`${TableNames.RESTRO_VCH_MASTER} m`, 'm.id = vch.master_id')
      .where("m.vch_group = ? AND m.is_active = 'Y' AND vch.is_active = 'Y' AND (m.long_date >= ? AND m.long_date <= ?) ", [group, from, to])
      .groupBy('i.cat_id, i.cat_name'),
  );
