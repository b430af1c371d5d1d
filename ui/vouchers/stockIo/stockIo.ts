// Stock movements as the voucher lines record them: the live lines of live
// vouchers (view_vch_items), never the stock register. A period is
// inclusive at both ends, in epoch milliseconds. The reads take only the
// columns the pages show, and the summary sums each price row's lines before
// it groups them by item, so a year of lines reads in one pass; its rows
// are those of grouping view_vch_items itself.
//
//   listItemMovements(itemId, period)   one item's lines in the period, by date and serial;
//                                       [] on a failure (readItemMovements passes it on)
//   stockIoSummary(period)              per item and variant, the inward and outward
//                                       quantities and values; [] on a failure
//                                       (readStockIoSummary passes it on)
//   readMovementsBefore(itemId, time)   the item's inward and outward quantities from 0 to
//                                       `time`, summed by the database
//   readItemStockIo(itemId, period)     what the one-item page shows: its price rows, its
//                                       movements in the period and its four figures
import { logged, openCompanyDb, QueryBuilder, TableNames, ViewNames } from '../../db';
import { IN_ID_ORDER } from '../../db/idOrder';
import type { Period } from '../../frame/period';
import { listItemPriceRows } from '../../inventory/items';
import type { PriceRow } from '../../inventory/records';
import { REPORT_UNREADABLE, reportRows } from '../../frame/grid/reportRead';
import { num } from '../records';
import { itemFigures, type ItemFigures } from './stockIoFigures';

/** A line of view_vch_items as the stock pages read it. */
export interface MovementRow {
  id: string;
  master_id: string;
  item_id: string;
  io_type: string;
  qnty_shipped: number;
  item_total_excl: number;
  unit: string;
  unit_decimal: number | null;
  vch_no: string;
  vch_type_name: string;
  long_date: number;
  sl_no: number;
  ledger_name: string | null;
  variant_group: string | null;
  variant_name: string | null;
}

const MOVEMENT_COLUMNS: readonly (keyof MovementRow)[] = [
  'id', 'master_id', 'item_id', 'io_type', 'qnty_shipped', 'item_total_excl', 'unit', 'unit_decimal',
  'vch_no', 'vch_type_name', 'long_date', 'sl_no', 'ledger_name', 'variant_group', 'variant_name',
];

export interface StockIoSummaryRow {
  item_id: string;
  item_name: string | null;
  item_code: string | null;
  variant_group: string | null;
  variant_name: string | null;
  group_name: string | null;
  cat_name: string | null;
  unit: string;
  unit_decimal: number;
  in_qnty: number;
  in_value: number;
  out_qnty: number;
  out_value: number;
}

const movementsQuery = (itemId: string, [from, to]: Period) =>
  new QueryBuilder()
    .select(MOVEMENT_COLUMNS)
    .from(ViewNames.VIEW_VCH_ITEMS)
    .where('item_id = ? AND long_date >= ? AND long_date <= ?', [itemId, from, to])
    .orderBy('long_date ASC, sl_no ASC');

/** The inward and outward sums of a set of lines whose stock effect is `io`. */
const sums = (io: string, quantity: string, value: string) =>
  `coalesce(sum(CASE WHEN ${io} = 'I' THEN ${quantity} END), 0) AS in_qnty, ` +
  `coalesce(sum(CASE WHEN ${io} = 'I' THEN ${value} END), 0) AS in_value, ` +
  `coalesce(sum(CASE WHEN ${io} = 'O' THEN ${quantity} END), 0) AS out_qnty, ` +
  `coalesce(sum(CASE WHEN ${io} = 'O' THEN ${value} END), 0) AS out_value`;

/** The view's live lines of live vouchers in the period (taken in id order), summed per price row and unit. */
const PER_PRICE_ROW =
  `SELECT item.item_id, item.pricing_id, item.cid, item.unit, ${sums('master.io_type', 'item.qnty_shipped', 'item.item_total_excl')} ` +
  `FROM (SELECT id, cid, io_type FROM ${TableNames.RESTRO_VCH_MASTER} WHERE is_active = 'Y' AND long_date >= ? AND long_date <= ? ${IN_ID_ORDER}) master ` +
  `CROSS JOIN ${TableNames.RESTRO_VCH_ITEMS} item ON item.master_id = master.id AND item.cid = master.cid WHERE item.is_active = 'Y' ` +
  'GROUP BY item.item_id, item.pricing_id, item.cid, item.unit';

/** The nine columns a summary row stands for: the line's item and unit, the price row's names and decimals. */
const SUMMARY_GROUP = 's.item_id, itm.item_name, itm.item_code, itm.variant_group, itm.variant_name, itm.group_name, itm.cat_name, s.unit, itm.unit_decimal';

const SUMMARY =
  `SELECT ${SUMMARY_GROUP}, sum(s.in_qnty) AS in_qnty, sum(s.in_value) AS in_value, sum(s.out_qnty) AS out_qnty, sum(s.out_value) AS out_value ` +
  `FROM (${PER_PRICE_ROW}) s LEFT JOIN ${TableNames.RESTRO_INVENTORY_PRICE_N_STK} itm ON itm.id = s.pricing_id AND itm.cid = s.cid ` +
  `GROUP BY ${SUMMARY_GROUP} ORDER BY itm.item_name ASC`;

export const readItemMovements = (itemId: string, period: Period): Promise<MovementRow[]> => reportRows(movementsQuery(itemId, period));

export async function listItemMovements(itemId: string, period: Period): Promise<MovementRow[]> {
  return (await movementsQuery(itemId, period).getRows<MovementRow>()) ?? [];
}

export async function readStockIoSummary([from, to]: Period): Promise<StockIoSummaryRow[]> {
  const db = await openCompanyDb();
  if (!db) throw new Error(REPORT_UNREADABLE);
  return db.select<StockIoSummaryRow>(SUMMARY, [from, to]);
}

export async function stockIoSummary(period: Period): Promise<StockIoSummaryRow[]> {
  try {
    return await readStockIoSummary(period);
  } catch (error) {
    logged('reading the stock IO summary', error);
    return [];
  }
}

export async function readMovementsBefore(itemId: string, time: number): Promise<{ inward: number; outward: number }> {
  const [sums] = await reportRows<{ inward: unknown; outward: unknown }>(
    new QueryBuilder()
      .select(
        "coalesce(sum(CASE WHEN io_type = 'I' THEN qnty_shipped END), 0) AS inward, " +
          "coalesce(sum(CASE WHEN io_type = 'O' THEN qnty_shipped END), 0) AS outward",
      )
      .from(ViewNames.VIEW_VCH_ITEMS)
      .where('item_id = ? AND long_date >= ? AND long_date <= ?', [itemId, 0, time]),
  );
  return { inward: num(sums?.inward), outward: num(sums?.outward) };
}

export interface ItemStockIo {
  priceRows: PriceRow[];
  movements: MovementRow[];
  figures: ItemFigures;
}

export async function readItemStockIo(itemId: string, period: Period): Promise<ItemStockIo> {
  const [priceRows, movements, before] = await Promise.all([
    listItemPriceRows(itemId),
    readItemMovements(itemId, period),
    readMovementsBefore(itemId, period[0] - 1),
  ]);
  return { priceRows, movements, figures: itemFigures(priceRows, before, movements) };
}
