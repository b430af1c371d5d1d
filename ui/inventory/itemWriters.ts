// Writers of item masters and price-and-stock rows. Each price row holds a
// copy of its item's fields, and every write of an item refreshes them.
// A write of several rows runs as one unit of work, so it lands whole or not
// at all: a failed price row never leaves a master behind, and trying again
// never makes a second one. Writers answer rows written (0 on a failure),
// never raising to a page; failures go to the developer console.
import { TableNames, insertRow, rowsWritten, unitOfWork, updateRows, type UnitOfWork, type WriteResult } from '../db';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import {
  COPIED_ITEM_FIELDS,
  PRIMARY_VARIANT_ID,
  PRIMARY_VARIANT_NAME,
  STOCK_REGISTER_FIELDS,
  UNSAVED_ROW_ID,
  blankPriceRow,
  num,
  text,
  type ItemRecord,
  type PriceRow,
} from './records';
import { applyUnitDefaults } from './units';

const MASTER = TableNames.RESTRO_INVENTORY_MASTER;
const PRICES = TableNames.RESTRO_INVENTORY_PRICE_N_STK;

type Fields = Record<string, unknown>;

/** The item fields a price row holds a copy of. */
export function copiedItemFields(item: Fields): Fields {
  const copies: Fields = {};
  for (const field of COPIED_ITEM_FIELDS) copies[field] = item[field];
  return copies;
}

/** An id of one character (or none) marks an item not stored yet. */
export const isNewItemId = (id: unknown): boolean => text(id).length <= 1;

/** A price row is new while it carries the page's mark, or no id at all. */
export const isUnsavedRowId = (id: unknown): boolean => text(id) === '' || text(id) === UNSAVED_ROW_ID;

/** Step one of every item save: the unit fields filled, the company set, the name upper-cased. */
function preparedCopy(record: ItemRecord): { id: string; copy: Fields } {
  const copy: Fields = { ...record };
  applyUnitDefaults(copy);
  const id = text(record.id) === '' ? 'n' : text(record.id);
  delete copy.id;
  copy.cid = currentCompanyId();
  copy.item_name = text(copy.item_name).toUpperCase();
  return { id, copy };
}

function defaultPriceRowFor(item: Fields, row: Fields): Fields {
  return {
    ...row,
    id: newId(PRICES),
    cid: currentCompanyId(),
    item_id: item.id,
    ...copiedItemFields(item),
    variant_group: PRIMARY_VARIANT_ID,
    variant_name: PRIMARY_VARIANT_NAME,
    create_by: currentUserId(),
    create_on: Date.now(),
    update_on: 0,
  };
}

/** Inserts the master and its default price row together; answers the rows written. */
async function insertItemWithRow(record: ItemRecord, copy: Fields, row: Fields): Promise<number> {
  const id = newId(MASTER);
  const master = { ...copy, id, create_by: currentUserId(), create_on: Date.now(), update_on: 0 };
  const written = await unitOfWork((tx) => [
    tx.insertRow(MASTER, master, { mustChange: 'the new item' }),
    tx.insertRow(PRICES, defaultPriceRowFor(master, row), { mustChange: "the new item's price row" }),
  ]);
  // Only a stored item gets its id, so a failed save tried again inserts afresh.
  record.id = id;
  return rowsWritten(...written);
}

/** Queues the master's update and the copies on its price rows; answers the master's write. */
function updateMasterIn(tx: UnitOfWork, id: string, copy: Fields): WriteResult {
  const values = { ...copy, modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 };
  const changed = tx.updateRows(MASTER, values, { id });
  tx.updateRows(PRICES, copiedItemFields(values), { item_id: id });
  return changed;
}

export const UNIT_CHANGE_REFUSED = 'The unit cannot change to one with other decimals: the item has stock movements';

class UnitChangeRefused extends Error {}

/**
 * Stock is kept in units scaled by the unit's decimals, so once an item has
 * moved (a live line of a live voucher, or a register figure that is not 0)
 * its unit may change only to one with the same decimals: 5 PCS must not
 * come to read 0.005 KG.
 */
async function refuseUnitChange(tx: UnitOfWork, id: string, copy: Fields): Promise<void> {
  const [stored] = await tx.select<{ unit_decimal: unknown }>(`SELECT unit_decimal FROM ${MASTER} WHERE id = ?`, [id]);
  if (!stored || num(stored.unit_decimal) === num(copy.unit_decimal)) return;
  const register = ['opening_stock', 'opening_value', 'inward_stock', 'inward_value', 'outward_stock', 'outward_value', 'closing_stock', 'closing_value'];
  const moved = await tx.select(
    `SELECT 1 AS moved FROM ${PRICES} WHERE item_id = ? AND (${register.map((f) => `${f} <> 0`).join(' OR ')}) ` +
      `UNION ALL SELECT 1 AS moved FROM ${TableNames.RESTRO_VCH_ITEMS} i INNER JOIN ${TableNames.RESTRO_VCH_MASTER} m ON m.id = i.master_id AND m.cid = i.cid ` +
      `WHERE i.item_id = ? AND i.is_active = 'Y' AND m.is_active = 'Y' LIMIT 1`,
    [id, id],
  );
  if (moved.length > 0) throw new UnitChangeRefused(UNIT_CHANGE_REFUSED);
}

export interface ItemSave {
  /** The item's id, or null when nothing was stored. */
  id: string | null;
  /** Why the unit could not change, to show under the unit; '' otherwise. */
  unitError: string;
}

/** Stores a new item with its default price row, or updates an existing one. */
export async function storeItem(record: ItemRecord): Promise<ItemSave> {
  try {
    const { id, copy } = preparedCopy(record);
    if (isNewItemId(id)) {
      await insertItemWithRow(record, copy, blankPriceRow());
      return { id: record.id, unitError: '' };
    }
    const changed = await unitOfWork(async (tx) => {
      await refuseUnitChange(tx, id, copy);
      return updateMasterIn(tx, id, copy);
    });
    return { id: changed.rowsAffected > 0 ? id : null, unitError: '' };
  } catch (error) {
    if (error instanceof UnitChangeRefused) return { id: null, unitError: error.message };
    console.error({ err: 'Error in saving item', error });
    return { id: null, unitError: '' };
  }
}

/** Stores a new item with its default price row, or updates an existing one; the item's id, or null. */
export async function saveItem(record: ItemRecord): Promise<string | null> {
  return (await storeItem(record)).id;
}

/** Adds the item's plain price row: variant "1" / "PRIMARY", with the item's fields. */
export async function insertDefaultPriceRow(item: Fields, row: Fields): Promise<number> {
  try {
    return await insertRow(PRICES, defaultPriceRowFor(item, row));
  } catch (error) {
    console.error({ err: 'Error in creating price row', error });
    return 0;
  }
}

/** Refreshes the copied item fields on every price row of the item, live or deleted. */
export function propagateItemFields(item: Fields, id: string): Promise<number> {
  return updateRows(PRICES, copiedItemFields(item), { item_id: id });
}

/**
 * Writes the pricing page's rows: new rows are inserted, stored ones updated
 * with their prices, rates and variant. The stock register is left out of
 * the update, so stock that vouchers moved meanwhile is never overwritten.
 * All rows are written together or none is.
 */
export async function savePriceRows(itemId: string, rows: readonly PriceRow[], item?: ItemRecord | null): Promise<number> {
  try {
    const written = await unitOfWork((tx) => {
      const writes: WriteResult[] = [];
      for (const row of rows) {
        const copy: Fields = { ...row };
        const id = text(copy.id);
        delete copy.id;
        copy.item_id = itemId;
        copy.cid = currentCompanyId();
        if (item) Object.assign(copy, copiedItemFields(item));
        if (isUnsavedRowId(id)) {
          Object.assign(copy, { id: newId(PRICES), create_by: currentUserId(), create_on: Date.now(), update_on: 0 });
          writes.push(tx.insertRow(PRICES, copy));
        } else {
          for (const field of STOCK_REGISTER_FIELDS) delete copy[field];
          Object.assign(copy, { modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 });
          writes.push(tx.updateRows(PRICES, copy, { id }));
        }
      }
      return writes;
    });
    return rowsWritten(...written);
  } catch (error) {
    console.error({ err: 'Error in saving price rows', error });
    return 0;
  }
}

/** A new item whose one price row carries the given prices (the add-on editor). */
export async function createItem(item: ItemRecord, row: PriceRow): Promise<number> {
  try {
    const { copy } = preparedCopy(item);
    const prices: Fields = { ...row };
    delete prices.id;
    return await insertItemWithRow(item, copy, prices);
  } catch (error) {
    console.error({ err: 'Error in creating item', error });
    return 0;
  }
}

/** Updates an item and writes the given prices to its row, stock register aside (the add-on editor). */
export async function updateItem(item: ItemRecord, row: PriceRow): Promise<number> {
  try {
    const { id, copy } = preparedCopy(item);
    const written = await unitOfWork((tx) => {
      const changed = updateMasterIn(tx, id, copy);
      const values: Fields = { ...row, ...copiedItemFields(copy), modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 };
      delete values.id;
      // As with the pricing page: stock moved since the editor read the row stays.
      for (const field of STOCK_REGISTER_FIELDS) delete values[field];
      return [changed, tx.updateRows(PRICES, values, { id: row.id })];
    });
    return rowsWritten(...written);
  } catch (error) {
    console.error({ err: 'Error in updating item', error });
    return 0;
  }
}

const deactivation = () => ({ is_active: 'N', modify_by: currentUserId(), modify_on: Date.now(), update_on: 0 });

/** Soft-deletes one price row; the item and its other rows stay. */
export function deactivatePriceRow(id: string): Promise<number> {
  return updateRows(PRICES, deactivation(), { id });
}

/** Soft-deletes the item and every one of its price rows, together. */
export async function deactivateItem(id: string): Promise<number> {
  try {
    const written = await unitOfWork((tx) => [tx.updateRows(MASTER, deactivation(), { id }), tx.updateRows(PRICES, deactivation(), { item_id: id })]);
    return rowsWritten(...written);
  } catch (error) {
    console.error({ err: 'Error in deleting item', error });
    return 0;
  }
}
