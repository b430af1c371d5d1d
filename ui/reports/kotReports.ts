// The ticket reports' reads, each bounded by the report period (both ends
// inclusive): live tickets by their saving time `long_date`, deleted ones by
// their deletion time `modify_on`. One SELECT each; a failed read throws.
//
//   listKotsInPeriod(period)                     tickets, newest first
//   listTableKots(tableId, period)               one table's tickets, newest first
//   listWaiterKots(waiterId, period)             one waiter's tickets; "" or absent: the unassigned ones
//   listPendingKots(period)                      status below 10
//   listInvoicedKots(period)                     status 10
//   summariseKotsByTable(period)                 TableKotSummary per table
//   summariseKotsByWaiter(period)                WaiterKotSummary per waiter, plus the unassigned group
//   listDeletedKots(period)                      deleted tickets by deletion time, newest first
//   summariseKotItems(period, variants)          ItemSalesTotal per item (per price row with variants)
//   summariseWaiterKotItems(waiterId, period, variants)   the same for one waiter (or the unassigned)
//   listItemKotLines(id, period)                 the lines of an item or a price row, newest first

import { QueryBuilder, TableNames, ViewNames } from '../db';
import type { Period } from '../frame/period';
import { KotStatus } from '../kot/codes';
import { foldKotsByTable, foldKotsByWaiter } from './kotFolds';
import type { ItemSalesTotal, KotReportLine, KotReportRow, TableKotSummary, WaiterKotSummary } from './kotReportRows';
import { reportRows } from '../frame/grid/reportRead';

const IN_PERIOD = 'long_date >= ? and long_date <= ?';
const NEWEST_FIRST = 'long_date desc';
// The unassigned tickets are known by their empty name, never by the id.
const UNASSIGNED = "(waiter_name is null or waiter_name = '')";

const kotMasters = () => new QueryBuilder().from(ViewNames.VIEW_KOT_MASTER);
const kotLines = () => new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS);

export function listKotsInPeriod([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotMasters().where(IN_PERIOD, [from, to]).orderBy(NEWEST_FIRST));
}

export function listTableKots(tableId: string, [from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotMasters().where(`table_id = ? and ${IN_PERIOD}`, [tableId, from, to]).orderBy(NEWEST_FIRST));
}

export function listWaiterKots(waiterId: string | undefined, [from, to]: Period): Promise<KotReportRow[]> {
  const query = waiterId ? kotMasters().where(`waiter_id = ? and ${IN_PERIOD}`, [waiterId, from, to]) : kotMasters().where(`${UNASSIGNED} and ${IN_PERIOD}`, [from, to]);
  return reportRows(query.orderBy(NEWEST_FIRST));
}

export function listPendingKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotMasters().where(`kot_status < ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));
}

export function listInvoicedKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotMasters().where(`kot_status == ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));
}

const periodKots = ([from, to]: Period) => reportRows<KotReportRow>(kotMasters().where(IN_PERIOD, [from, to]));

export async function summariseKotsByTable(period: Period): Promise<TableKotSummary[]> {
  return foldKotsByTable(await periodKots(period));
}

export async function summariseKotsByWaiter(period: Period): Promise<WaiterKotSummary[]> {
  return foldKotsByWaiter(await periodKots(period));
}

export function listDeletedKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(
    new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).where("is_active = 'N' and modify_on >= ? and modify_on <= ?", [from, to]).orderBy('modify_on desc'),
  );
}

// Grouped by the price row's name, so every line of an item is one group whatever its text.
function itemTotals(query: QueryBuilder, variants: boolean): Promise<ItemSalesTotal[]> {
  const grouped = variants
    ? query
        .select('price_id as id, item_name, variant_name, unit, sum(qnty_billed) as qnty_billed, sum(amount) as amount')
        .groupBy('price_id, item_name, variant_name, unit')
    : query.select('item_id as id, item_name, unit, sum(qnty_billed) as qnty_billed, sum(amount) as amount').groupBy('item_id, item_name, unit');
  return reportRows(grouped.orderBy('item_name asc'));
}

export function summariseKotItems([from, to]: Period, variants: boolean): Promise<ItemSalesTotal[]> {
  return itemTotals(kotLines().where(IN_PERIOD, [from, to]), variants);
}

export function summariseWaiterKotItems(waiterId: string | undefined, [from, to]: Period, variants: boolean): Promise<ItemSalesTotal[]> {
  const query = waiterId ? kotLines().where(`waiter_id = ? and ${IN_PERIOD}`, [waiterId, from, to]) : kotLines().where(`${UNASSIGNED} and ${IN_PERIOD}`, [from, to]);
  return itemTotals(query, variants);
}

/** One id tested against both the item and the price row, so it serves either kind of item total. */
export function listItemKotLines(id: string, [from, to]: Period): Promise<KotReportLine[]> {
  return reportRows(kotLines().where(`(item_id = ? or price_id = ?) and (${IN_PERIOD})`, [id, id, from, to]).orderBy(NEWEST_FIRST));
}
