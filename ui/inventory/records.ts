// The inventory's records: category-tree rows, item masters and their
// price-and-stock rows, the named codes shared with the vouchers, and the
// blank records every form starts from. Records are plain maps keyed by
// column name, as the data layer reads and writes them.
import { NO_STAMPS } from '../db/stamps';

export const CATEGORY_TYPES = { VARIANT_GROUP: 1, ADDON_GROUP: 2 } as const;
export const ITEM_TYPES = { MENU_ITEM: 0, ADDON: 2, RAW_MATERIAL: 3 } as const;
export const ITEM_TAGS = { N_A: 0, VEG: 1, NON_VEG: 2, EGG: 3, ALCOHOL: 9, BEVERAGE: 10 } as const;
export const InventoryEnums = { CATEGORY_TYPES, ITEM_TYPES, ITEM_TAGS } as const;

/** The unstored root of the category tree. */
export const ROOT_ID = '1';
export const ROOT_NAME = 'PRIMARY';
/** `variant_group` and `variant_name` of an item's plain price. */
export const PRIMARY_VARIANT_ID = '1';
export const PRIMARY_VARIANT_NAME = 'PRIMARY';
/** The id a price row carries on the pricing page until it is first saved. */
export const UNSAVED_ROW_ID = 'Y';

export interface CategoryRecord {
  id: string;
  cid: string;
  cat_type: number;
  cat_name: string;
  cat_desc: string;
  p_id: string;
  p_name: string;
  pricing: string;
  stock: string;
  is_active: string;
  create_by: string;
  create_on: number;
  modify_by: string;
  modify_on: number;
  update_on: number;
  [field: string]: unknown;
}

export interface ItemRecord {
  id: string;
  item_name: string;
  item_code: string;
  short_name: string;
  item_type: number;
  item_type_name: string;
  item_tag: number;
  group_id: string;
  cat_id: string;
  group_name: string;
  cat_name: string;
  stock: string;
  variant: string;
  unit: string;
  alt_unit: string;
  unit_conversion: number;
  unit_decimal: number;
  is_active: string;
  [field: string]: unknown;
}

export interface PriceRow {
  id: string;
  item_id: string;
  item_name: string;
  item_code: string;
  item_type: number;
  item_type_name: string;
  cat_name: string;
  variant_group?: string;
  variant_name?: string;
  unit: string;
  unit_decimal: number;
  mrp: number;
  price_excl_tax: number;
  price_incl_tax: number;
  gst_p: number;
  gst_a: number;
  vat_p: number;
  vat_a: number;
  service_p: number;
  service_a: number;
  is_active: string;
  [field: string]: unknown;
}

export const BLANK_CATEGORY: Readonly<CategoryRecord> = Object.freeze({
  id: '',
  cid: '',
  cat_type: 0,
  cat_name: '',
  cat_desc: '',
  p_id: ROOT_ID,
  p_name: ROOT_NAME,
  pricing: 'Y',
  stock: 'N',
  is_active: 'Y',
  ...NO_STAMPS,
});

export const blankCategory = (): CategoryRecord => ({ ...BLANK_CATEGORY });

/** The root as the first choice of every list that offers a parent. */
export const rootChoice = (): CategoryRecord => ({ ...BLANK_CATEGORY, id: ROOT_ID, cat_name: ROOT_NAME, p_id: '', p_name: '' });

export const BLANK_ITEM: Readonly<ItemRecord> = Object.freeze({
  id: '',
  cid: '',
  item_tag: ITEM_TAGS.N_A,
  item_type: ITEM_TYPES.MENU_ITEM,
  item_type_name: 'MENU-ITEM',
  pid: '',
  item_code: '',
  short_name: '',
  item_name: '',
  item_variant: '',
  description: '',
  group_id: '',
  cat_id: '',
  group_name: '',
  cat_name: '',
  hsn_code: 0,
  image_link: '',
  supply_type: 'GOODS',
  stock: 'N',
  variant: 'N',
  addons: 'N',
  unit: 'PCS',
  alt_unit: 'PCS',
  unit_conversion: 1,
  unit_decimal: 0,
  ...NO_STAMPS,
  is_active: 'Y',
});

export const blankItem = (): ItemRecord => ({ ...BLANK_ITEM });

/** Every amount, rate, quantity, date and time 0; no variant until a writer or page sets one. */
export const BLANK_PRICE_ROW: Readonly<PriceRow> = Object.freeze({
  id: '',
  batch_no: 'NONE',
  item_type: ITEM_TYPES.MENU_ITEM,
  item_type_name: 'MENU-ITEM',
  item_id: '',
  item_code: '',
  short_name: '',
  item_name: '',
  description: '',
  group_id: '',
  cat_id: '',
  group_name: '',
  cat_name: '',
  addon_detail: '',
  hsn_code: 0,
  image_link: '',
  unit: 'PCS',
  alt_unit: 'PCS',
  unit_conversion: 1,
  unit_decimal: 0,
  mfg_date: 0,
  exp_date: 0,
  best_before: 0,
  best_before_unit: 'MONTH',
  mrp: 0,
  gst_p: 0,
  gst_a: 0,
  cess_p: 0,
  cess_a: 0,
  vat_p: 0,
  vat_a: 0,
  service_p: 0,
  service_a: 0,
  cost_incl_tax: 0,
  cost_excl_tax: 0,
  price_incl_tax: 0,
  price_excl_tax: 0,
  opening_stock: 0,
  opening_value: 0,
  inward_stock: 0,
  inward_value: 0,
  outward_stock: 0,
  outward_value: 0,
  closing_stock: 0,
  closing_value: 0,
  cid: '',
  ...NO_STAMPS,
  is_active: 'Y',
});

export const blankPriceRow = (): PriceRow => ({ ...BLANK_PRICE_ROW });

/** A blank row holding the item's plain price. */
export const blankPrimaryRow = (): PriceRow => ({ ...BLANK_PRICE_ROW, variant_group: PRIMARY_VARIANT_ID, variant_name: PRIMARY_VARIANT_NAME });

/** The item fields every price row holds a copy of. */
export const COPIED_ITEM_FIELDS = [
  'item_name',
  'item_code',
  'group_id',
  'cat_id',
  'group_name',
  'cat_name',
  'item_type',
  'item_type_name',
  'hsn_code',
  'unit',
  'alt_unit',
  'unit_conversion',
  'unit_decimal',
] as const;

/**
 * The stock register of a price row. Only vouchers and the reconciliation
 * move it, so a price edit never writes it back.
 */
export const STOCK_REGISTER_FIELDS = [
  'opening_stock',
  'opening_value',
  'inward_stock',
  'inward_value',
  'outward_stock',
  'outward_value',
  'closing_stock',
  'closing_value',
] as const;

/** The kinds the item form offers, with the text written beside each. */
export const ITEM_KIND_CHOICES: readonly { type: number; name: string }[] = [
  { type: 0, name: 'MENU-ITEM' },
  { type: 3, name: 'RAW-MATERIAL' },
  { type: 4, name: 'FIXED ASSET' },
  { type: 5, name: 'BILL_SUNDRY' },
];

/** The food types in their order, shown with the underscore as a space. */
export const FOOD_TYPE_CHOICES: readonly { value: number; label: string }[] = Object.entries(ITEM_TAGS).map(([key, value]) => ({
  value,
  label: key.replace(/_/g, ' '),
}));

export { num, text } from '../db/values';
