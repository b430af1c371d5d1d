// The closing-stock list: the stock register of every live price row as it
// is stored (quantities in stock units, values in paise), its narrowing,
// footer figures, export and print records.
import { QueryBuilder, TableNames } from '../db';
import { formatAmount } from '../db/formats';
import { num, STOCK_REGISTER_FIELDS, text } from './records';
import { formatQty } from './units';

export const STOCK_COLUMNS = [
  'id',
  'item_id',
  'item_type',
  'item_code',
  'item_name',
  'variant_name',
  'group_name',
  'cat_name',
  'unit',
  'alt_unit',
  'unit_conversion',
  'unit_decimal',
  'cost_excl_tax',
  ...STOCK_REGISTER_FIELDS,
] as const;

export type StockRow = Record<(typeof STOCK_COLUMNS)[number], string | number | null>;

export const ITEM_TYPE_FILTERS: readonly { value: number; label: string }[] = [
  { value: -1, label: 'ALL ITEMS' },
  { value: 0, label: 'MENU ITEM' },
  { value: 2, label: 'ADDON' },
  { value: 3, label: 'RAW MATERIAL' },
];

export const ALL_KINDS = -1;

const stockQuery = () => new QueryBuilder().select([...STOCK_COLUMNS]).from(TableNames.RESTRO_INVENTORY_PRICE_N_STK);

/** Every live price row's register, in no particular order. */
export async function listStockRows(): Promise<StockRow[]> {
  return (await stockQuery().where('is_active = ?', ['Y']).getRows<StockRow>()) ?? [];
}

/** The same, for rows whose name holds the text (trimmed, upper-cased). */
export async function searchStockRows(search: string): Promise<StockRow[]> {
  return (await stockQuery().where('is_active = ? AND item_name LIKE ? ', ['Y', `%${search.trim().toUpperCase()}%`]).getRows<StockRow>()) ?? [];
}

/** VIEW ALL's narrowing: negative rows only, or (failing that) rows above zero, or all. */
export function narrowByBoxes(rows: readonly StockRow[], negativeOnly: boolean, hideZero: boolean): StockRow[] {
  if (negativeOnly) return rows.filter((r) => num(r.closing_stock) < 0);
  if (hideZero) return rows.filter((r) => num(r.closing_stock) > 0);
  return [...rows];
}

/** The kind filter on the loaded rows; an empty kind counts as a menu item. */
export function ofKind(rows: readonly StockRow[], kind: number): StockRow[] {
  if (kind === ALL_KINDS) return [...rows];
  return rows.filter((r) => num(r.item_type) === kind);
}

export const kindLabel = (kind: number): string => ITEM_TYPE_FILTERS.find((f) => f.value === kind)?.label ?? 'ALL ITEM TYPES';

/** A register quantity in the row's unit. */
export const stockQty = (row: StockRow, field: 'opening_stock' | 'inward_stock' | 'outward_stock' | 'closing_stock'): string =>
  formatQty(num(row[field]), text(row.unit), num(row.unit_decimal));

export const isNegative = (row: StockRow): boolean => num(row.closing_stock) < 0;

export function stockTotals(rows: readonly StockRow[]): { count: number; negative: number; value: string } {
  let value = 0;
  let negative = 0;
  for (const row of rows) {
    value += num(row.closing_value);
    if (isNegative(row)) negative += 1;
  }
  return { count: rows.length, negative, value: formatAmount(value) };
}

export function stockExport(rows: readonly StockRow[]): Record<string, unknown>[] {
  return rows.map((row, i) => ({
    '#': i + 1,
    'ITEM CODE': text(row.item_code),
    'ITEM NAME': text(row.item_name),
    VARIANT: text(row.variant_name),
    CATEGORY: text(row.cat_name),
    OPENING: stockQty(row, 'opening_stock'),
    INWARD: stockQty(row, 'inward_stock'),
    OUTWARD: stockQty(row, 'outward_stock'),
    CLOSING: stockQty(row, 'closing_stock'),
    RATE: row.cost_excl_tax,
    VALUE: row.closing_value,
  }));
}

export const stockPrint = (rows: readonly StockRow[]): { items: StockRow[] } => ({ items: [...rows] });

export interface StockItem {
  id: string;
  item_name: string;
}

/** The items of the loaded rows, each once, in the order first met. */
export function itemsOf(rows: readonly StockRow[]): StockItem[] {
  const seen = new Map<string, StockItem>();
  for (const row of rows) {
    const id = text(row.item_id);
    if (!seen.has(id)) seen.set(id, { id, item_name: text(row.item_name) });
  }
  return [...seen.values()];
}
