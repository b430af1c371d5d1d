// The application's settings and where the setup page keeps them: the
// inventory settings are saved as their four records under one web-storage
// key, and the panel starts from what was saved (the default for any
// setting that is missing or holds a value it may not take).
import { readLocal, saveLocal, StorageKeys } from '../../session/storage';

export const SettingIds = {
  ITEM_VARIANTS: 1001,
  ITEM_ADDONS: 1002,
  ITEM_BATCH_EXP: 1003,
  ITEM_PRICE_INCL: 1004,
} as const;

export const SettingCategories = {
  INVENTORY: 'INVENTORY',
} as const;

export const YES_NO = ['YES', 'NO'] as const;

export interface Setting {
  sl_no: number;
  category: string;
  description: string;
  options: readonly string[];
  value: string;
}

export const INVENTORY_SETTINGS: readonly Setting[] = [
  { sl_no: SettingIds.ITEM_VARIANTS, category: SettingCategories.INVENTORY, description: 'Enable Item Variants', options: YES_NO, value: 'YES' },
  { sl_no: SettingIds.ITEM_ADDONS, category: SettingCategories.INVENTORY, description: 'Enable Item Add-Ons', options: YES_NO, value: 'NO' },
  { sl_no: SettingIds.ITEM_BATCH_EXP, category: SettingCategories.INVENTORY, description: 'Enable Batch and Expiry', options: YES_NO, value: 'NO' },
  { sl_no: SettingIds.ITEM_PRICE_INCL, category: SettingCategories.INVENTORY, description: 'Price is Incl. of Tax', options: YES_NO, value: 'NO' },
];

/** The categories of the setup page, in their order. */
export const SETUP_CATEGORIES: readonly string[] = ['KOT', SettingCategories.INVENTORY, 'SALE', 'PURCHASE'];

/** One value per setting code. */
export type SettingValues = Record<number, string>;

function storedRecords(): unknown[] {
  const stored = readLocal<unknown>(StorageKeys.APP_SETTINGS);
  return Array.isArray(stored) ? stored : [];
}

/** The saved inventory values, each a default where nothing usable was saved. */
export function loadInventoryValues(): SettingValues {
  const saved = storedRecords();
  const values: SettingValues = {};
  for (const setting of INVENTORY_SETTINGS) {
    const record = saved.find((r): r is { value: unknown } => typeof r === 'object' && r !== null && (r as { sl_no?: unknown }).sl_no === setting.sl_no);
    const value = record?.value;
    values[setting.sl_no] = typeof value === 'string' && setting.options.includes(value) ? value : setting.value;
  }
  return values;
}

/** The four records with their current values, in the order of INVENTORY_SETTINGS. */
export function inventoryRecords(values: SettingValues): Setting[] {
  return INVENTORY_SETTINGS.map((s) => ({ ...s, options: [...s.options], value: values[s.sl_no] ?? s.value }));
}

/** Writes the four records; throws when web storage refuses them. */
export function saveInventorySettings(values: SettingValues): Setting[] {
  const records = inventoryRecords(values);
  saveLocal(StorageKeys.APP_SETTINGS, records);
  return records;
}
