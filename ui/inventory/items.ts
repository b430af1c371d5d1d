// Reads of item masters and price-and-stock rows. Lists read at most 500
// rows and searches at most 20; a list whose read fails answers no rows.
import { QueryBuilder, TableNames, ViewNames } from '../db';
import { ITEM_TYPES, type ItemRecord, type PriceRow } from './records';

const PRICES = TableNames.RESTRO_INVENTORY_PRICE_N_STK;
export const LIST_LIMIT = 500;
export const SEARCH_LIMIT = 20;

const orEmpty = <T>(rows: T[] | undefined): T[] => rows ?? [];

/** Live price rows of every kind, by item name. */
export async function listPriceRows(): Promise<PriceRow[]> {
  return orEmpty(
    await new QueryBuilder().from(PRICES).where("is_active = 'Y'").orderBy('item_name ASC').limit(LIST_LIMIT).getRows<PriceRow>(),
  );
}

/** Live price rows of menu items, by item name: the order-entry menu. */
export async function listMenuPriceRows(): Promise<PriceRow[]> {
  return orEmpty(
    await new QueryBuilder()
      .from(PRICES)
      .where("item_type = ? AND is_active = 'Y'", [ITEM_TYPES.MENU_ITEM])
      .orderBy('item_name ASC')
      .limit(LIST_LIMIT)
      .getRows<PriceRow>(),
  );
}

/** Live price rows of add-ons. */
export async function listAddonPriceRows(): Promise<PriceRow[]> {
  return orEmpty(
    await new QueryBuilder().from(PRICES).where("item_type = ? AND is_active = 'Y'", [ITEM_TYPES.ADDON]).limit(LIST_LIMIT).getRows<PriceRow>(),
  );
}

/** The live price rows of one item. */
export async function listItemPriceRows(itemId: string): Promise<PriceRow[]> {
  return orEmpty(await new QueryBuilder().from(PRICES).where("item_id = ? AND is_active = 'Y'", [itemId]).getRows<PriceRow>());
}

/** The item's first price row in any state, or null. */
export function firstPriceRow(itemId: string): Promise<PriceRow | null> {
  return new QueryBuilder().from(PRICES).where('item_id = ?', [itemId]).getRow<PriceRow>();
}

/** The price row with that id in any state, or null; a failed read raises. */
export function getPriceRow(id: string): Promise<PriceRow | null> {
  return new QueryBuilder().from(PRICES).get<PriceRow>(id);
}

/** The item master with that id in any state, or null; a failed read raises. */
export function getItemMaster(id: string): Promise<ItemRecord | null> {
  return new QueryBuilder().from(TableNames.RESTRO_INVENTORY_MASTER).get<ItemRecord>(id);
}

/** Price rows of live menu items whose name, code or short name holds the text, ignoring case. */
export async function searchItems(search: string): Promise<PriceRow[]> {
  const like = `%${search}%`;
  return orEmpty(
    await new QueryBuilder()
      .from(ViewNames.VIEW_INVENTORY_MASTER)
      .where('item_name like ? OR item_code like ? OR short_name LIKE ?', [like, like, like])
      .limit(SEARCH_LIMIT)
      .getRows<PriceRow>(),
  );
}
