// Reads of recipes (bills of materials): headers, their lines, and the raw
// materials a line can name. Lists read at most 500 rows, searches 20; a
// list whose read fails answers no rows.
import { QueryBuilder, TableNames } from '../db';
import { LIST_LIMIT, SEARCH_LIMIT } from './items';
import { ITEM_TYPES, type PriceRow } from './records';

/** A stored recipe header: the finished dish (a price row) and its yield, in the dish's unit. */
export interface RecipeHeader {
  id: string;
  cid: string;
  did: string;
  item_id: string;
  price_id: string;
  item_name: string;
  qnty: number;
  unit: string;
  is_active: string;
  [field: string]: unknown;
}

/** A stored recipe line: a raw material (a price row) and its quantity, in its unit. */
export interface RecipeLine extends RecipeHeader {
  master_id: string;
}

/** Live recipe headers by dish name. */
export async function listRecipes(): Promise<RecipeHeader[]> {
  const rows = await new QueryBuilder()
    .from(TableNames.RESTRO_INVENTORY_BOM_MASTER)
    .where("is_active = 'Y'")
    .orderBy('item_name ASC')
    .limit(LIST_LIMIT)
    .getRows<RecipeHeader>();
  return rows ?? [];
}

/** The header with that id in any state, or null; a failed read raises. */
export function getRecipe(id: string): Promise<RecipeHeader | null> {
  return new QueryBuilder().from(TableNames.RESTRO_INVENTORY_BOM_MASTER).get<RecipeHeader>(id);
}

/** The live lines of a recipe by ingredient name. */
export async function listRecipeLines(headerId: string): Promise<RecipeLine[]> {
  const rows = await new QueryBuilder()
    .from(TableNames.RESTRO_INVENTORY_BOM_ITEMS)
    .where("master_id = ? AND is_active = 'Y'", [headerId])
    .orderBy('item_name ASC')
    .limit(LIST_LIMIT)
    .getRows<RecipeLine>();
  return rows ?? [];
}

/** Live price rows of raw materials whose name or code holds the text. */
export async function searchRawMaterials(search: string): Promise<PriceRow[]> {
  const like = `%${search}%`;
  const rows = await new QueryBuilder()
    .from(TableNames.RESTRO_INVENTORY_PRICE_N_STK)
    .where('item_type = ? AND is_active = ? AND (item_name LIKE ? OR item_code LIKE ?)', [ITEM_TYPES.RAW_MATERIAL, 'Y', like, like])
    .orderBy('item_name ASC')
    .limit(SEARCH_LIMIT)
    .getRows<PriceRow>();
  return rows ?? [];
}
