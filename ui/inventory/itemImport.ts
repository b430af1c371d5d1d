// The item import's writer. Every accepted row becomes a new item with one
// price row, filed under a group and category found or made by name, with a
// variant found or made by name.
//
//   importItems(rows, progress)
//       checks every row (refused rows are listed with their reasons), then
//       writes everything the accepted rows need (groups, categories,
//       variants, masters, price rows) as ONE unit of work: stored whole, or
//       not at all. Answers the result after the commit; on a failure it
//       raises "Row n (code): reason. Nothing was stored." (or the category
//       step's reason) and the tables are as they were. `progress` counts the
//       rows prepared, short of the last one, and reaches the total only after
//       the commit.
//   resolveItemCategories(tx, rows, created)
//       inside a unit: reads the live groups, categories, variants and add-on
//       groups once, queues the creation of those missing; answers the
//       look-up tables. An add-on is filed as the add-on editor files it:
//       under its add-on group (none when the row names none), beside the
//       root rather than under an item group.
//   insertImportedItem(tx, row, tables)
//       inside a unit: queues the master and its price row
//
// No existing item is looked up: importing a file twice makes every item twice.
import { TableNames, failedStep, unitOfWork, type UnitOfWork } from '../db';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import { asNewCategory } from './categories';
import { cellOf, type SheetRow } from './importFile';
import { checkItemRow, isPlainVariant, lookupName, splitItemRow, type SplitRow } from './importRows';
import { ITEM_TYPE_NAMES } from './importSpecs';
import { CATEGORY_TYPES, ITEM_TYPES, PRIMARY_VARIANT_ID, PRIMARY_VARIANT_NAME, ROOT_ID, ROOT_NAME, blankCategory, blankItem, blankPriceRow, type CategoryRecord } from './records';

const CATEGORY = TableNames.RESTRO_INVENTORY_CATEGORY;
const MASTER = TableNames.RESTRO_INVENTORY_MASTER;
const PRICES = TableNames.RESTRO_INVENTORY_PRICE_N_STK;

export interface CreatedCounts {
  groups: number;
  categories: number;
  variants: number;
}

export interface RejectedRow {
  rowNumber: number;
  item_code: string;
  errors: string[];
}

export interface FailedRow {
  rowNumber: number;
  item_code: string;
  error: string;
}

export interface ImportResult {
  inserted: number;
  created: CreatedCounts;
  rejected: RejectedRow[];
  failed: FailedRow[];
}

export interface ImportProgress {
  done: number;
  total: number;
}

type Named = Pick<CategoryRecord, 'id' | 'cat_name' | 'p_id' | 'p_name'>;
type StoredCategory = Named & { cat_type: number };

export interface CategoryTables {
  groups: Map<string, Named>;
  /** Keyed by the group's id, "|" and the category name. */
  categories: Map<string, Named>;
  variants: Map<string, Named>;
  addonGroups: Map<string, Named>;
}

const isAddon = (master: SplitRow['master']): boolean => Number(master.item_type) === ITEM_TYPES.ADDON;

const categoryKey = (groupId: string, name: string) => `${groupId}|${name}`;

/**
 * Finds or makes, for each row in order, its group, its category under that
 * group and its variant (none for an empty name or PRIMARY). The live rows
 * are read once; the missing ones are queued on the unit and counted.
 */
export async function resolveItemCategories(tx: UnitOfWork, rows: readonly SplitRow[], created: CreatedCounts): Promise<CategoryTables> {
  let stored: StoredCategory[];
  try {
    stored = await tx.select<StoredCategory>(
      `SELECT id, cat_type, cat_name, p_id, p_name FROM ${CATEGORY} WHERE cid = ? AND cat_type IN (0, 1, 2) AND is_active = 'Y' ORDER BY rowid`,
      [currentCompanyId()],
    );
  } catch (error) {
    console.error({ err: 'Category lookup failed', error });
    throw new Error('Category lookup failed');
  }
  const tables: CategoryTables = { groups: new Map(), categories: new Map(), variants: new Map(), addonGroups: new Map() };
  const keep = (map: Map<string, Named>, key: string, row: Named) => map.has(key) || map.set(key, row);
  for (const row of stored) {
    const type = Number(row.cat_type);
    if (type === CATEGORY_TYPES.VARIANT_GROUP) keep(tables.variants, row.cat_name, row);
    else if (type === CATEGORY_TYPES.ADDON_GROUP) keep(tables.addonGroups, row.cat_name, row);
    else if (row.p_id === ROOT_ID) keep(tables.groups, row.cat_name, row);
    else keep(tables.categories, categoryKey(row.p_id, row.cat_name), row);
  }

  const now = Date.now();
  const make = (fields: Partial<CategoryRecord>): Named => {
    const record = asNewCategory({ ...blankCategory(), cat_desc: '', pricing: 'Y', stock: 'N', ...fields }, now);
    tx.insertRow(CATEGORY, record);
    return record;
  };
  const resolveVariant = (price: SplitRow['price']) => {
    const variantName = lookupName(price.variant_name);
    if (!isPlainVariant(variantName) && !tables.variants.has(variantName)) {
      tables.variants.set(variantName, make({ cat_type: CATEGORY_TYPES.VARIANT_GROUP, cat_name: variantName, p_id: 'NONE', p_name: 'NONE' }));
      created.variants += 1;
    }
  };
  for (const { master, price } of rows) {
    if (isAddon(master)) {
      const name = lookupName(master.cat_name);
      if (name !== '' && !tables.addonGroups.has(name)) {
        tables.addonGroups.set(name, make({ cat_type: CATEGORY_TYPES.ADDON_GROUP, cat_name: name, p_id: ROOT_ID, p_name: ROOT_NAME }));
        created.groups += 1;
      }
      resolveVariant(price);
      continue;
    }
    const groupName = lookupName(master.group_name);
    let group = tables.groups.get(groupName);
    if (!group) {
      group = make({ cat_type: 0, cat_name: groupName, p_id: ROOT_ID, p_name: ROOT_NAME });
      tables.groups.set(groupName, group);
      created.groups += 1;
    }
    const catName = lookupName(master.cat_name);
    const key = categoryKey(group.id, catName);
    if (!tables.categories.has(key)) {
      tables.categories.set(key, make({ cat_type: 0, cat_name: catName, p_id: group.id, p_name: group.cat_name }));
      created.categories += 1;
    }
    resolveVariant(price);
  }
  return tables;
}

/** Queues the row's item master and its one price row. */
export function insertImportedItem(tx: UnitOfWork, { master, price }: SplitRow, tables: CategoryTables, now = Date.now()): void {
  const filing = filingOf(master, tables);
  const variantName = lookupName(price.variant_name);
  const variant = isPlainVariant(variantName) ? undefined : tables.variants.get(variantName);
  const cid = currentCompanyId();
  const user = currentUserId();
  const kind = master.item_type === undefined ? 0 : Number(master.item_type);
  const typeName = ITEM_TYPE_NAMES[kind] ?? '';
  const item = {
    ...blankItem(),
    ...master,
    id: newId(MASTER),
    cid,
    item_type: kind,
    item_tag: master.item_tag === undefined ? 0 : Number(master.item_tag),
    item_type_name: typeName,
    ...filing,
    create_by: user,
    create_on: now,
    update_on: 0,
    is_active: 'Y',
  };
  tx.insertRow(MASTER, item);
  tx.insertRow(PRICES, {
    ...blankPriceRow(),
    ...price,
    id: newId(PRICES),
    item_id: item.id,
    cid,
    item_type: kind,
    item_type_name: typeName,
    ...filing,
    variant_group: variant ? variant.id : PRIMARY_VARIANT_ID,
    variant_name: variant ? variant.cat_name : PRIMARY_VARIANT_NAME,
    create_by: user,
    create_on: now,
    update_on: 0,
    is_active: 'Y',
  });
}

interface Filing {
  group_id: string;
  cat_id: string;
  group_name: string;
  cat_name: string;
}

/** Where the row's item is filed: its category under its group, or an add-on's add-on group beside the root. */
function filingOf(master: SplitRow['master'], tables: CategoryTables): Filing {
  if (isAddon(master)) {
    const addonGroup = tables.addonGroups.get(lookupName(master.cat_name));
    if (lookupName(master.cat_name) !== '' && !addonGroup) throw new Error('its add-on group was not settled');
    return { group_id: ROOT_ID, cat_id: addonGroup?.id ?? '', group_name: ROOT_NAME, cat_name: addonGroup?.cat_name ?? '' };
  }
  const group = tables.groups.get(lookupName(master.group_name));
  const category = group && tables.categories.get(categoryKey(group.id, lookupName(master.cat_name)));
  if (!group || !category) throw new Error('its category was not settled');
  return { group_id: group.id, cat_id: category.id, group_name: group.cat_name, cat_name: category.cat_name };
}

const noCounts = (): CreatedCounts => ({ groups: 0, categories: 0, variants: 0 });
/** Rows queued between two progress reports; the page draws its bar in between. */
const PROGRESS_STEP = 250;
const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Checks the rows and stores every accepted one, all in one unit of work. */
export async function importItems(rows: readonly SheetRow[], progress?: (p: ImportProgress) => void): Promise<ImportResult> {
  const result: ImportResult = { inserted: 0, created: noCounts(), rejected: [], failed: [] };
  const accepted: { row: SheetRow; split: SplitRow }[] = [];
  for (const row of rows) {
    const errors = checkItemRow(row);
    if (errors.length > 0) result.rejected.push({ rowNumber: row.rowNumber, item_code: cellOf(row, 'item_code'), errors });
    else accepted.push({ row, split: splitItemRow(row) });
  }
  if (accepted.length === 0) return result;

  const created = noCounts();
  const total = accepted.length;
  const labels: string[] = [];
  try {
    await unitOfWork(async (tx) => {
      const tables = await resolveItemCategories(tx, accepted.map((a) => a.split), created);
      const now = Date.now();
      for (let i = 0; i < total; i++) {
        const { row, split } = accepted[i];
        labels[i] = `Row ${row.rowNumber} (${cellOf(row, 'item_code')})`;
        insertImportedItem(tx, split, tables, now);
        if ((i + 1) % PROGRESS_STEP === 0 || i + 1 === total) {
          // Queued is not stored: the count reaches the total only once the unit has committed.
          progress?.({ done: Math.min(i + 1, total - 1), total });
          await nextTurn();
        }
      }
    });
  } catch (error) {
    console.error('Item import failed:', error);
    throw new Error(`${failureText(error, labels, created)} Nothing was stored.`);
  }
  progress?.({ done: total, total });
  result.inserted = total;
  result.created = created;
  return result;
}

const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** The reason, naming the row whose write failed when the unit tells which write it was. */
function failureText(error: unknown, labels: readonly string[], created: CreatedCounts): string {
  const failed = failedStep(error);
  if (!failed) return `${messageOf(error).replace(/\.$/, '')}.`;
  const reason = failed.reason.replace(/\.$/, '');
  // The category rows were queued first, then two rows per item.
  const before = created.groups + created.categories + created.variants;
  const label = failed.index < before ? undefined : labels[Math.floor((failed.index - before) / 2)];
  return label ? `${label}: ${reason}.` : `${reason}.`;
}
