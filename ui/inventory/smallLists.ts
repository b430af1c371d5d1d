// What the recipe, add-on and variant lists show and hand on: their search,
// their footer figures and the records of their export (the rows shown,
// keyed by the grid's headings, numbers as stored).
import { distinctCount, searchRows } from './listSearch';
import type { RecipeHeader } from './recipes';
import { text, type CategoryRecord, type PriceRow } from './records';

export const searchRecipes = (rows: readonly RecipeHeader[], search: string) => searchRows(rows, search, ['item_name']);
export const searchAddons = (rows: readonly PriceRow[], search: string) => searchRows(rows, search, ['item_name', 'cat_name']);
export const searchVariants = (rows: readonly CategoryRecord[], search: string) => searchRows(rows, search, ['cat_name', 'cat_desc']);

export const addonGroupCount = (rows: readonly PriceRow[]): number => distinctCount(rows, 'cat_name');
export const pricingOnCount = (rows: readonly CategoryRecord[]): number => rows.filter((r) => r.pricing === 'Y').length;

export const yesNo = (flag: unknown): string => (flag === 'Y' ? 'YES' : 'NO');

export const recipeExport = (rows: readonly RecipeHeader[]) =>
  rows.map((row, i) => ({ '#': i + 1, 'ITEM NAME': text(row.item_name), QNTY: row.qnty, UNIT: text(row.unit) }));

export const addonExport = (rows: readonly PriceRow[]) =>
  rows.map((row, i) => ({ '#': i + 1, 'ADDON NAME': text(row.item_name), GROUP: text(row.cat_name), MRP: row.mrp, 'GST %': row.gst_p, PRICE: row.price_incl_tax }));

export const variantExport = (rows: readonly CategoryRecord[]) =>
  rows.map((row, i) => ({ '#': i + 1, 'VARIANT NAME': text(row.cat_name), DESCRIPTION: text(row.cat_desc), PRICING: yesNo(row.pricing), STOCK: yesNo(row.stock) }));
