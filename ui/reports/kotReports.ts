// The ticket reports' reads, each bounded by the report period (both ends
// inclusive): live tickets by their saving time `long_date`, deleted ones by
// their deletion time `modify_on`. Each names the columns its page draws,
// links from and totals; a failed read throws. The ticket lists (a year may
// hold ~100,000 tickets) are read a window at a time: one aggregate read for
// the count, the footer and the title, and window reads of the rows, newest
// first (then by id); their search runs in SQL over the whole period. The
// summaries are grouped in SQL.
//
//   kotHistorySource(period, search)               tickets
//   tableKotSource(tableId, period, search)        one table's tickets; heading: the newest one's table name
//   waiterKotSource(waiterId, period, search)      one waiter's tickets; "" or absent: the unassigned ones;
//                                                  heading: the newest one's waiter name
//   pendingKotSource(period, search)               status below 10
//   invoicedKotSource(period, search)              status 10
//   deletedKotSource(period, search)               deleted tickets by deletion time
//   itemKotLineSource(id, period, search)          the lines of an item or a price row
//   summariseKotsByTable(period)                   TableKotSummary per table
//   summariseKotsByWaiter(period)                  WaiterKotSummary per waiter, plus the unassigned group
//   summariseKotItems(period, variants)            ItemSalesTotal per item (per price row with variants)
//   summariseWaiterKotItems(waiterId, period, variants)   the same for one waiter (or the unassigned)

import { QueryBuilder, TableNames, ViewNames } from '../db';
import type { Period } from '../frame/period';
import { KotStatus } from '../kot/codes';
import { IN_ID_ORDER } from '../db/idOrder';
import { allOf, searchCondition, type SqlCondition } from '../db/searchSql';
import type { ListWindowSource } from '../frame/grid/listWindow';
import type { SqlValue } from '../platform/sql';
import {
  ITEM_LINE_SEARCH,
  KOT_LINE_COLUMNS,
  KOT_LIST_SEARCH,
  KOT_ROW_COLUMNS,
  PENDING_SEARCH,
  type ItemSalesTotal,
  type KotLineTotals,
  type KotListTotals,
  type KotReportLine,
  type KotReportRow,
  type TableKotSummary,
  type WaiterKotSummary,
} from './kotReportRows';
import { REPORT_UNREADABLE, reportRows, reportSql } from '../frame/grid/reportRead';

const IN_PERIOD = 'long_date >= ? and long_date <= ?';
const NEWEST_FIRST = 'long_date desc';
// The unassigned tickets are known by their empty name, never by the id.
const UNASSIGNED = "(waiter_name is null or waiter_name = '')";

const kotMasters = () => new QueryBuilder().from(ViewNames.VIEW_KOT_MASTER);

/** What one ticket list reads: its source, its rows' condition, columns, order and searched columns, and its footer's aggregate. */
interface ListShape {
  from: string;
  where: SqlCondition;
  columns: readonly string[];
  order: readonly string[];
  search: readonly string[];
  totals: string;
  /** A column of the list's first row, taken before any search, that the page's title names. */
  heading?: string;
}

/**
 * A window source over one reading of a list: the aggregate (count, footer
 * and heading) in one statement, and windows of rows in the list's order.
 * The order ends with the id, so that windows never split a tie two ways.
 */
function listSource<Row, Totals>(shape: ListShape, search: string, count: (totals: Totals) => number): ListWindowSource<Row, Totals> {
  const where = allOf(shape.where, searchCondition(shape.search, search));
  const query = () => new QueryBuilder().from(shape.from).where(where.sql, where.params);
  return {
    totals: async () => {
      // The heading's subquery stands before the WHERE clause, so its values go first.
      const first = shape.heading
        ? { sql: `(SELECT ${shape.heading} FROM ${shape.from} WHERE ${shape.where.sql} ORDER BY ${shape.order.join(', ')} LIMIT 1) AS heading, `, params: shape.where.params }
        : { sql: '', params: [] };
      const statement = query().select(`${first.sql}${shape.totals}`).buildQuery();
      const [totals] = await reportSql<Totals>(statement.query, [...first.params, ...statement.params]);
      if (!totals) throw new Error(REPORT_UNREADABLE);
      return { count: count(totals), totals };
    },
    rows: (offset, limit) => reportRows<Row>(query().select([...shape.columns]).orderBy([...shape.order]).limit(limit).offset(offset)),
  };
}

const period = ([from, to]: Period): SqlCondition => ({ sql: IN_PERIOD, params: [from, to] });
const KOT_ORDER = [NEWEST_FIRST, 'id desc'];
const KOT_TOTALS = "count(*) AS kots, count(CASE WHEN coalesce(invoice_no, '') <> '' THEN 1 END) AS invoiced, coalesce(sum(total_amount), 0) AS amount";
const kotCount = (totals: KotListTotals) => totals.kots;

const tickets = (where: SqlCondition, search: readonly string[], more: Partial<ListShape> = {}): ListShape => ({
  from: ViewNames.VIEW_KOT_MASTER,
  where,
  columns: KOT_ROW_COLUMNS,
  order: KOT_ORDER,
  search,
  totals: KOT_TOTALS,
  ...more,
});

export function kotHistorySource(p: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  return listSource(tickets(period(p), KOT_LIST_SEARCH), search, kotCount);
}

export function tableKotSource(tableId: string, p: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  const where = allOf({ sql: 'table_id = ?', params: [tableId] }, period(p));
  return listSource(tickets(where, KOT_LIST_SEARCH, { heading: 'table_name' }), search, kotCount);
}

export function waiterKotSource(waiterId: string | undefined, p: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  const waiter: SqlCondition = waiterId ? { sql: 'waiter_id = ?', params: [waiterId] } : { sql: UNASSIGNED, params: [] };
  return listSource(tickets(allOf(waiter, period(p)), KOT_LIST_SEARCH, { heading: 'waiter_name' }), search, kotCount);
}

export function pendingKotSource(p: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  return listSource(tickets(allOf({ sql: 'kot_status < ?', params: [KotStatus.INVOICED] }, period(p)), PENDING_SEARCH), search, kotCount);
}

export function invoicedKotSource(p: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  return listSource(tickets(allOf({ sql: 'kot_status == ?', params: [KotStatus.INVOICED] }, period(p)), KOT_LIST_SEARCH), search, kotCount);
}

export function deletedKotSource([from, to]: Period, search = ''): ListWindowSource<KotReportRow, KotListTotals> {
  const where = { sql: "is_active = 'N' and modify_on >= ? and modify_on <= ?", params: [from, to] };
  const shape = tickets(where, PENDING_SEARCH, { from: TableNames.RESTRO_KOT_MASTER, columns: [...KOT_ROW_COLUMNS, 'modify_on', 'kot_note'], order: ['modify_on desc', 'id desc'] });
  return listSource(shape, search, kotCount);
}

/** One id tested against both the item and the price row, so it serves either kind of item total. */
export function itemKotLineSource(id: string, p: Period, search = ''): ListWindowSource<KotReportLine, KotLineTotals> {
  const shape: ListShape = {
    from: ViewNames.VIEW_KOT_ITEMS,
    where: allOf({ sql: '(item_id = ? or price_id = ?)', params: [id, id] }, period(p)),
    columns: KOT_LINE_COLUMNS,
    order: KOT_ORDER,
    search: ITEM_LINE_SEARCH,
    totals: 'count(*) AS lines, coalesce(sum(qnty_billed), 0) AS qnty, coalesce(sum(amount), 0) AS amount',
  };
  return listSource(shape, search, (totals: KotLineTotals) => totals.lines);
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

// The rows of the line view, summed first per price row (and the line's
// item and unit) and only then joined to the price rows and grouped by their
// names: a period's lines are sorted once on their own few columns, and each
// price row is looked up once rather than once per line. Grouped by the
// price row's name, so every line of an item is one group whatever its text.
// The live tickets the filter keeps come in id order.
const linesOfLiveTickets = (filter: string) =>
  `FROM (SELECT master.id, master.cid FROM ${TableNames.RESTRO_KOT_MASTER} master WHERE master.is_active = 'Y' AND ${filter} ${IN_ID_ORDER}) ticket ` +
  `CROSS JOIN ${TableNames.RESTRO_KOT_ITEMS} kot ON kot.kot_master_id = ticket.id AND kot.cid = ticket.cid WHERE kot.is_active = 'Y'`;
const LINE_PERIOD = 'master.long_date >= ? AND master.long_date <= ?';

function itemTotals(filter: string, params: readonly SqlValue[], variants: boolean): Promise<ItemSalesTotal[]> {
  const perPriceRow =
    'SELECT kot.item_id, kot.price_id, kot.cid, kot.unit, sum(kot.qnty_billed) AS qnty_billed, sum(kot.amount) AS amount ' +
    `${linesOfLiveTickets(filter)} GROUP BY kot.item_id, kot.price_id, kot.cid, kot.unit`;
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
