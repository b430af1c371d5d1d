// Which price rows the stock item picker offers for a search: the loaded
// rows whose name, code or short name holds the text (ignoring case), of
// the ticked item kinds (all kinds when neither box is ticked), the first
// 20 in loaded order.
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { SEARCH_LIMIT } from '../../inventory/items';
import { ITEM_TYPES, type PriceRow } from '../../inventory/records';

export interface PickerKinds {
  menuItem: boolean;
  rawMaterial: boolean;
}

/** The boxes as the picker opens: raw materials only. */
export const STARTING_KINDS: PickerKinds = { menuItem: false, rawMaterial: true };

export function pickerHits(rows: readonly PriceRow[], search: string, kinds: PickerKinds): PriceRow[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === '') return [];
  const types = new Set<number>();
  if (kinds.menuItem) types.add(ITEM_TYPES.MENU_ITEM);
  if (kinds.rawMaterial) types.add(ITEM_TYPES.RAW_MATERIAL);
  const hits: PriceRow[] = [];
  for (const row of rows) {
    if (types.size > 0 && !types.has(num(row.item_type))) continue;
    if (![row.item_name, row.item_code, row.short_name].some((f) => text(f).toLowerCase().includes(wanted))) continue;
    hits.push(row);
    if (hits.length === SEARCH_LIMIT) break;
  }
  return hits;
}

/** The cost a row shows: its cost before tax, else its price before tax, else 0. */
export function rowCostText(row: PriceRow): string {
  return formatAmount(num(row.cost_excl_tax) || num(row.price_excl_tax) || 0);
}
