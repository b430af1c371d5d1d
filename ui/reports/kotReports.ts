// The ticket reports' reads, each bounded by the report period (both ends
// inclusive): live tickets by their saving time `long_date`, deleted ones by
// their deletion time `modify_on`. One SELECT each, naming the columns its
// page draws, links from and totals; a failed read throws.
//
//   listKotsInPeriod(period)                     tickets, newest first
//   listTableKots(tableId, period)               one table's tickets, newest first
//   listWaiterKots(waiterId, period)             one waiter's tickets; "" or absent: the unassigned ones
//   listPendingKots(period)                      status below 10
//   listInvoicedKots(period)                     status 10
//   summariseKotsByTable(period)                 TableKotSummary per table, grouped in SQL
//   summariseKotsByWaiter(period)                WaiterKotSummary per waiter, plus the unassigned group, grouped in SQL
//   listDeletedKots(period)                      deleted tickets by deletion time, newest first
//   summariseKotItems(period, variants)          ItemSalesTotal per item (per price row with variants)
//   summariseWaiterKotItems(waiterId, period, variants)   the same for one waiter (or the unassigned)
//   listItemKotLines(id, period)                 the lines of an item or a price row, newest first

import { QueryBuilder, TableNames, ViewNames } from '../db';
import type { Period } from '../frame/period';
import { KotStatus } from '../kot/codes';
import { KOT_LINE_COLUMNS, KOT_ROW_COLUMNS, type ItemSalesTotal, type KotReportLine, type KotReportRow, type TableKotSummary, type WaiterKotSummary } from './kotReportRows';
import type { SqlValue } from '../platform/sql';
import { reportRows, reportSql } from './reportRead';

const IN_PERIOD = 'long_date >= ? and long_date <= ?';
const NEWEST_FIRST = 'long_date desc';
// The unassigned tickets are known by their empty name, never by the id.
const UNASSIGNED = "(waiter_name is null or waiter_name = '')";

const kotMasters = () => new QueryBuilder().from(ViewNames.VIEW_KOT_MASTER);
const kotLines = () => new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS);
// The lists take only what their pages draw, link from and total.
const kotRows = (...more: string[]) => kotMasters().select([...KOT_ROW_COLUMNS, ...more]);

export function listKotsInPeriod([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotRows().where(IN_PERIOD, [from, to]).orderBy(NEWEST_FIRST));
}

export function listTableKots(tableId: string, [from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotRows().where(`table_id = ? and ${IN_PERIOD}`, [tableId, from, to]).orderBy(NEWEST_FIRST));
}

export function listWaiterKots(waiterId: string | undefined, [from, to]: Period): Promise<KotReportRow[]> {
  const query = kotRows('waiter_name');
  if (waiterId) query.where(`waiter_id = ? and ${IN_PERIOD}`, [waiterId, from, to]);
  else query.where(`${UNASSIGNED} and ${IN_PERIOD}`, [from, to]);
  return reportRows(query.orderBy(NEWEST_FIRST));
}

export function listPendingKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotRows().where(`kot_status < ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));
}

export function listInvoicedKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(kotRows().where(`kot_status == ? and (${IN_PERIOD})`, [KotStatus.INVOICED, from, to]).orderBy(NEWEST_FIRST));
}

// A ticket counts as invoiced at status 10 and as pending otherwise.
const INVOICED = `kot_status = ${KotStatus.INVOICED}`;
const COUNTS =
  `count(*) as totalKots, sum(CASE WHEN ${INVOICED} THEN 0 ELSE 1 END) as pendingKots, ` +
  `sum(CASE WHEN ${INVOICED} THEN 1 ELSE 0 END) as invoicedKots, coalesce(sum(total_amount), 0) as total_amount`;
// With one min() in the list, SQLite takes the bare name columns from the
// group's earliest ticket, and the groups come in the order of their first
// tickets: the row each group's names are read from is its first ticket.
const FIRST_MET = 'min(long_date) as first_at';
const IN_FIRST_MET_ORDER = 'first_at asc';

/** One row per dining table with tickets in the period, grouped by the database. */
export async function summariseKotsByTable([from, to]: Period): Promise<TableKotSummary[]> {
  const rows = await reportRows<TableKotSummary & { first_at?: number }>(
    kotMasters()
      .select(`table_id, coalesce(table_name, '') as table_name, coalesce(table_type, '') as table_type, ${FIRST_MET}, ${COUNTS}`)
      .where(IN_PERIOD, [from, to])
      .groupBy('table_id')
      .orderBy([IN_FIRST_MET_ORDER, 'table_id asc']),
  );
  return rows.map(({ first_at: _, ...summary }) => summary);
}

// A ticket is assigned when it carries a waiter's name; all the others share
// one group whatever their waiter_id holds, and a named waiter never merges
// into it, even with an empty id.
const ASSIGNED = "coalesce(waiter_name, '') <> ''";

/** One row per waiter met in the period, plus the unassigned group, grouped by the database. */
export async function summariseKotsByWaiter([from, to]: Period): Promise<WaiterKotSummary[]> {
  const rows = await reportRows<WaiterKotSummary & { first_at?: number; assigned?: number }>(
    kotMasters()
      .select(
        `${ASSIGNED} as assigned, CASE WHEN ${ASSIGNED} THEN coalesce(waiter_id, '') ELSE '' END as waiter_id, ` +
          `CASE WHEN ${ASSIGNED} THEN waiter_name ELSE '' END as waiter_name, ${FIRST_MET}, ${COUNTS}, ` +
          'coalesce(sum(item_count), 0) as totalItems, coalesce(sum(total_qnty), 0) as totalQnty',
      )
      .where(IN_PERIOD, [from, to])
      .groupBy(`${ASSIGNED}, CASE WHEN ${ASSIGNED} THEN coalesce(waiter_id, '') ELSE '' END`)
      .orderBy([IN_FIRST_MET_ORDER, 'assigned desc', 'waiter_id asc']),
  );
  return rows.map(({ first_at: _, assigned: __, ...summary }) => ({ ...summary, waiter_id: String(summary.waiter_id), waiter_name: String(summary.waiter_name) }));
}

export function listDeletedKots([from, to]: Period): Promise<KotReportRow[]> {
  return reportRows(
    new QueryBuilder()
      .select([...KOT_ROW_COLUMNS, 'modify_on', 'kot_note'])
      .from(TableNames.RESTRO_KOT_MASTER)
      .where("is_active = 'N' and modify_on >= ? and modify_on <= ?", [from, to]).orderBy('modify_on desc'),
  );
}

// The rows of the line view, summed first per price row (and the line's
// item and unit) and only then joined to the price rows and grouped by their
// names: a period's lines are sorted once on their own few columns, and each
// price row is looked up once rather than once per line. Grouped by the
// price row's name, so every line of an item is one group whatever its text.
const LINES_OF_LIVE_TICKETS =
  `FROM ${TableNames.RESTRO_KOT_ITEMS} kot INNER JOIN ${TableNames.RESTRO_KOT_MASTER} master ON master.id = kot.kot_master_id AND master.cid = kot.cid ` +
  "WHERE kot.is_active = 'Y' AND master.is_active = 'Y'";
const LINE_PERIOD = 'master.long_date >= ? AND master.long_date <= ?';

function itemTotals(filter: string, params: readonly SqlValue[], variants: boolean): Promise<ItemSalesTotal[]> {
  const perPriceRow =
    'SELECT kot.item_id, kot.price_id, kot.cid, kot.unit, sum(kot.qnty_billed) AS qnty_billed, sum(kot.amount) AS amount ' +
    `${LINES_OF_LIVE_TICKETS} AND ${filter} GROUP BY kot.item_id, kot.price_id, kot.cid, kot.unit`;
  const [columns, grouping] = variants
    ? ['s.price_id AS id, itm.item_name, itm.variant_name, s.unit', 's.price_id, itm.item_name, itm.variant_name, s.unit']
    : ['s.item_id AS id, itm.item_name, s.unit', 's.item_id, itm.item_name, s.unit'];
  return reportSql(
    `SELECT ${columns}, sum(s.qnty_billed) AS qnty_billed, sum(s.amount) AS amount FROM (${perPriceRow}) s ` +
      `INNER JOIN ${TableNames.RESTRO_INVENTORY_PRICE_N_STK} itm ON itm.id = s.price_id AND itm.cid = s.cid ` +
      `GROUP BY ${grouping} ORDER BY itm.item_name asc, id asc`,
    params,
  );
}

export function summariseKotItems([from, to]: Period, variants: boolean): Promise<ItemSalesTotal[]> {
  return itemTotals(LINE_PERIOD, [from, to], variants);
}

export function summariseWaiterKotItems(waiterId: string | undefined, [from, to]: Period, variants: boolean): Promise<ItemSalesTotal[]> {
  return waiterId
    ? itemTotals(`master.waiter_id = ? AND ${LINE_PERIOD}`, [waiterId, from, to], variants)
    : itemTotals(`(master.waiter_name is null or master.waiter_name = '') AND ${LINE_PERIOD}`, [from, to], variants);
}

/** One id tested against both the item and the price row, so it serves either kind of item total. */
export function listItemKotLines(id: string, [from, to]: Period): Promise<KotReportLine[]> {
  return reportRows(kotLines().select([...KOT_LINE_COLUMNS]).where(`(item_id = ? or price_id = ?) and (${IN_PERIOD})`, [id, id, from, to]).orderBy(NEWEST_FIRST));
}
