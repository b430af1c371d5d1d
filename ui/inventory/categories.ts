// The category tree and its neighbours in one table: groups under the root,
// categories under groups, variants and add-on groups. Items hold copies of
// their category's names, refreshed whenever the category is saved.
import { QueryBuilder, TableNames, ViewNames, insertRow, rowsWritten, unitOfWork, updateRows, type UnitOfWork, type WriteResult } from '../db';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import { CATEGORY_TYPES, ROOT_ID, rootChoice, text, type CategoryRecord } from './records';

const CATEGORY = TableNames.RESTRO_INVENTORY_CATEGORY;

export const isGroup = (row: { p_id?: unknown }): boolean => text(row.p_id) === ROOT_ID;

/** The row with that id in any state, or null; a failed read raises. */
export function getCategory(id: string): Promise<CategoryRecord | null> {
  return new QueryBuilder().from(CATEGORY).get<CategoryRecord>(id);
}

/** The root pseudo-row, then the live groups by name. */
export async function listCategoryGroups(): Promise<CategoryRecord[]> {
  const rows = await new QueryBuilder()
    .from(ViewNames.VIEW_INVENTORY_CATEGORY)
    .where('p_id = ?', [ROOT_ID])
    .orderBy('cat_name ASC')
    .getRows<CategoryRecord>();
  return [rootChoice(), ...(rows ?? [])];
}

/** Categories first, then groups, each part by name. */
export function categoriesFirst(rows: readonly CategoryRecord[]): CategoryRecord[] {
  return [...rows.filter((r) => !isGroup(r)), ...rows.filter(isGroup)];
}

/** Live groups and categories, categories first. */
export async function listCategories(): Promise<CategoryRecord[]> {
  const rows = await new QueryBuilder().from(ViewNames.VIEW_INVENTORY_CATEGORY).orderBy('cat_name ASC').getRows<CategoryRecord>();
  return categoriesFirst(rows ?? []);
}

function listOfType(catType: number): Promise<CategoryRecord[]> {
  return new QueryBuilder()
    .from(CATEGORY)
    .where('cat_type = ?', [catType])
    .orderBy('cat_name ASC')
    .getRows<CategoryRecord>()
    .then((rows) => rows ?? []);
}

/** Variants in any state, by name. */
export const listVariantGroups = (): Promise<CategoryRecord[]> => listOfType(CATEGORY_TYPES.VARIANT_GROUP);
/** Add-on groups in any state, by name. */
export const listAddonGroups = (): Promise<CategoryRecord[]> => listOfType(CATEGORY_TYPES.ADDON_GROUP);

/** Readies the record, in place, to be stored as a new row: a new id, the name upper-cased, the creation stamp. */
export function asNewCategory(record: CategoryRecord, now = Date.now()): CategoryRecord {
  record.id = newId(CATEGORY);
  record.cat_name = text(record.cat_name).toUpperCase();
  record.cid = currentCompanyId();
  record.create_by = currentUserId();
  record.create_on = now;
  record.update_on = 0;
  return record;
}

/** Stores the record as a new row; the caller's record holds the new id afterwards. */
export async function insertCategory(record: CategoryRecord): Promise<number> {
  try {
    asNewCategory(record);
  } catch (error) {
    console.error({ err: 'Error in creating category', error });
    return 0;
  }
  return insertRow(CATEGORY, record);
}

function propagateIn(tx: UnitOfWork, record: CategoryRecord): WriteResult[] {
  const copies = { group_id: record.p_id, group_name: record.p_name, cat_name: record.cat_name };
  const filter = { cat_id: record.id };
  return [tx.updateRows(TableNames.RESTRO_INVENTORY_MASTER, copies, filter), tx.updateRows(TableNames.RESTRO_INVENTORY_PRICE_N_STK, copies, filter)];
}

/** Refreshes the category copies on its items and their price rows, live or deleted. */
export async function propagateCategory(record: CategoryRecord): Promise<number> {
  try {
    return rowsWritten(...(await unitOfWork((tx) => propagateIn(tx, record))));
  } catch (error) {
    console.error({ err: 'Error in refreshing category copies', error });
    return 0;
  }
}

/**
 * Writes the record to the row with that id and refreshes the copies on its
 * items, together: either both land or neither does. Answers the rows the
 * category update changed.
 */
export async function updateCategory(id: string, record: CategoryRecord): Promise<number> {
  if (text(record.cat_name) !== '') record.cat_name = text(record.cat_name).toUpperCase();
  const values: Record<string, unknown> = { ...record, modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 };
  delete values.id;
  try {
    const changed = await unitOfWork((tx) => {
      const changed = tx.updateRows(CATEGORY, values, { id });
      propagateIn(tx, { ...record, id });
      return changed;
    });
    record.id = id;
    return changed.rowsAffected;
  } catch (error) {
    console.error({ err: 'Error in updating category', error });
    record.id = id;
    return 0;
  }
}

/** Soft-deletes the row; items filed under it are left as they are. */
export function deactivateCategory(id: string): Promise<number> {
  return updateRows(CATEGORY, { is_active: 'N', modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 }, { id });
}
