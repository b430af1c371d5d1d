// The columns of each import type, with the file check of each column, and
// the type names the import writes beside each item kind. The code lists
// follow the item kinds and food tags the rest of the system stores, so a
// template exported from a company imports back as the same items.
import { ITEM_TAGS } from './records';
import { UNIT_NAMES } from './units';

export type ImportType = 'inventory' | 'ledger';

export const IMPORT_TYPES: readonly { value: ImportType; label: string }[] = [
  { value: 'inventory', label: 'Inventory' },
  { value: 'ledger', label: 'Ledger' },
];

export const isImportType = (value: unknown): value is ImportType => value === 'inventory' || value === 'ledger';

/** What a present, non-empty cell of the column must be. */
export type ColumnCheck =
  | { kind: 'number' }
  /** One of the texts exactly; `normalise` trims and upper-cases the cell first. */
  | { kind: 'oneOf'; values: readonly string[]; normalise?: boolean };

export interface ImportColumn {
  name: string;
  required: boolean;
  check?: ColumnCheck;
}

const number: ColumnCheck = { kind: 'number' };
const oneOf = (values: readonly (string | number)[], normalise = false): ColumnCheck => ({ kind: 'oneOf', values: values.map(String), normalise });

/** The item kinds: 0 menu item, 1 variant, 2 add-on, 3 raw material, 4 fixed asset, 5 bill sundry. */
export const ITEM_TYPE_NAMES: Readonly<Record<number, string>> = Object.freeze({
  0: 'MENU-ITEM',
  1: 'VARIANT',
  2: 'ADDON',
  3: 'RAW MATERIAL',
  4: 'FIXED ASSET',
  5: 'BILL_SUNDRY',
});

const INVENTORY_COLUMNS: readonly ImportColumn[] = [
  { name: 'item_code', required: true },
  { name: 'item_name', required: true },
  { name: 'short_name', required: false },
  { name: 'description', required: false },
  { name: 'item_type', required: false, check: oneOf(Object.keys(ITEM_TYPE_NAMES)) },
  { name: 'item_tag', required: false, check: oneOf(Object.values(ITEM_TAGS)) },
  { name: 'group_name', required: true },
  { name: 'cat_name', required: true },
  { name: 'item_variant', required: false },
  { name: 'hsn_code', required: false, check: number },
  { name: 'supply_type', required: false },
  { name: 'stock', required: false, check: oneOf(['Y', 'N']) },
  { name: 'unit', required: false, check: oneOf(UNIT_NAMES, true) },
  { name: 'variant_name', required: false },
  { name: 'mrp', required: false, check: number },
  { name: 'gst_p', required: false, check: number },
  { name: 'cess_p', required: false, check: number },
  { name: 'vat_p', required: false, check: number },
  { name: 'service_p', required: false, check: number },
  { name: 'price_incl_tax', required: false, check: number },
  { name: 'price_excl_tax', required: false, check: number },
];

export const IMPORT_SPECS: Readonly<Record<ImportType, readonly ImportColumn[]>> = Object.freeze({
  inventory: INVENTORY_COLUMNS,
  ledger: [],
});

/**
 * An add-on (kind 2) is named and filed by the add-on editor, which gives it
 * no code, and an add-on without an add-on group has no category name; the
 * template writes both as they are, so an add-on row may leave them empty.
 */
export const ADDON_KIND = '2';
export const OPTIONAL_FOR_ADDONS: ReadonlySet<string> = new Set(['item_code', 'cat_name']);

/** The columns that go to the item master, and those that go to its price row. */
export const MASTER_COLUMNS = INVENTORY_COLUMNS.slice(0, 13).map((c) => c.name);
export const PRICE_COLUMNS = INVENTORY_COLUMNS.slice(13).map((c) => c.name);
/** The seven money and rate columns, read as hundredths. */
export const MONEY_COLUMNS = ['mrp', 'gst_p', 'cess_p', 'vat_p', 'service_p', 'price_incl_tax', 'price_excl_tax'] as const;
export type MoneyColumn = (typeof MONEY_COLUMNS)[number];
