// What the item list shows and hands on: the variant column, the search, and
// the records of its export (stored numbers, not formatted) and its print.
import { searchRows } from './listSearch';
import { PRIMARY_VARIANT_ID, text, type PriceRow } from './records';

/** Empty for an item's plain price, else the variant's name. */
export const variantColumn = (row: Pick<PriceRow, 'variant_group' | 'variant_name'> | { variant_group?: unknown; variant_name?: unknown }): string => (text(row.variant_group) === PRIMARY_VARIANT_ID ? '' : text(row.variant_name));

export const searchItemRows = (rows: readonly PriceRow[], search: string): PriceRow[] => searchRows(rows, search, ['item_name', 'item_code']);

export function exportRecords(rows: readonly PriceRow[]): Record<string, unknown>[] {
  return rows.map((row, i) => ({
    '#': i + 1,
    'ITEM CODE': row.item_code,
    'ITEM NAME': row.item_name,
    VARIANT: variantColumn(row),
    TYPE: row.item_type_name,
    CATEGORY: row.cat_name,
    MRP: row.mrp,
    'GST %': row.gst_p,
    PRICE: row.price_incl_tax,
  }));
}

export const printRecord = (rows: readonly PriceRow[]): { items: PriceRow[] } => ({ items: [...rows] });
