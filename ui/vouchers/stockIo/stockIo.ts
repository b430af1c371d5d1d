// Stock movements as the voucher lines record them: the live lines of live
// vouchers (view_vch_items), never the stock register. A period is
// inclusive at both ends, in epoch milliseconds.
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
import { QueryBuilder, ViewNames } from '../../db';
import type { Period } from '../../frame/period';
import { listItemPriceRows } from '../../inventory/items';
import type { PriceRow } from '../../inventory/records';
import { reportRows } from '../../reports/reportRead';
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
  unit_decimal: number;
  vch_no: string;
  vch_type_name: string;
  long_date: number;
  sl_no: number;
  ledger_name: string | null;
  variant_group: string | null;
  variant_name: string | null;
  [column: string]: unknown;
}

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
    .from(ViewNames.VIEW_VCH_ITEMS)
    .where('item_id = ? AND long_date >= ? AND long_date <= ?', [itemId, from, to])
    .orderBy('long_date ASC, sl_no ASC');

const SUMMARY_GROUP = 'item_id, item_name, item_code, variant_group, variant_name, group_name, cat_name, unit, unit_decimal';

const summaryQuery = ([from, to]: Period) =>
  new QueryBuilder()
    .select(
      `${SUMMARY_GROUP}, ` +
        "coalesce(sum(CASE WHEN io_type = 'I' THEN qnty_shipped END), 0) AS in_qnty, " +
        "coalesce(sum(CASE WHEN io_type = 'I' THEN item_total_excl END), 0) AS in_value, " +
        "coalesce(sum(CASE WHEN io_type = 'O' THEN qnty_shipped END), 0) AS out_qnty, " +
        "coalesce(sum(CASE WHEN io_type = 'O' THEN item_total_excl END), 0) AS out_value",
    )
    .from(ViewNames.VIEW_VCH_ITEMS)
    .where('long_date >= ? AND long_date <= ?', [from, to])
    .groupBy(SUMMARY_GROUP)
    .orderBy('item_name ASC');

export const readItemMovements = (itemId: string, period: Period): Promise<MovementRow[]> => reportRows(movementsQuery(itemId, period));

export async function listItemMovements(itemId: string, period: Period): Promise<MovementRow[]> {
  return (await movementsQuery(itemId, period).getRows<MovementRow>()) ?? [];
}

export const readStockIoSummary = (period: Period): Promise<StockIoSummaryRow[]> => reportRows(summaryQuery(period));

export async function stockIoSummary(period: Period): Promise<StockIoSummaryRow[]> {
  return (await summaryQuery(period).getRows<StockIoSummaryRow>()) ?? [];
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
