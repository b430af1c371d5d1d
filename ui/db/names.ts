// The names of the company database's tables and views. SQL text takes
// table and view names from these maps only.

export const TableNames = {
  APP_COMPANY_DETAIL: 'APP_COMPANY_DETAIL',
  APP_LOG_HISTORY: 'APP_LOG_HISTORY',
  APP_SYNC_LOGS: 'app_sync_logs',
  APP_VOUCHER_SETUP: 'app_vch_setup',
  APP_LEDGER_MASTER: 'app_ledger_master',
  APP_LEDGER_ACCOUNT: 'app_ledger_account',
  APP_AC_VOUCHER: 'app_ac_voucher',
  RESTRO_TABLES: 'restro_tables',
  RESTRO_INVENTORY_CATEGORY: 'restro_inventory_category',
  RESTRO_INVENTORY_MASTER: 'restro_inventory_master',
  RESTRO_INVENTORY_PRICE_N_STK: 'restro_inventory_price_n_stk',
  RESTRO_INVENTORY_ADDON_GROUP: 'restro_inventory_addon_group',
  RESTRO_INVENTORY_VARIANTS: 'restro_inventory_variants',
  RESTRO_INVENTORY_BOM_MASTER: 'restro_inventory_bom_master',
  RESTRO_INVENTORY_BOM_ITEMS: 'restro_inventory_bom_items',
  RESTRO_KOT_MASTER: 'restro_kot_master',
  RESTRO_KOT_ITEMS: 'restro_kot_items',
  RESTRO_WAITERS: 'restro_waiters',
  RESTRO_VCH_MASTER: 'restro_vch_master',
  RESTRO_VCH_ITEMS: 'restro_vch_items',
} as const;

export const ViewNames = {
  VIEW_LEDGER_LIST: 'view_ledger_list',
  VIEW_LEDGERS: 'view_ledgers',
  VIEW_LEDGER_STMT: 'view_ledger_statement',
  VIEW_INVENTORY_CATEGORY: 'view_inventory_category',
  VIEW_INVENTORY_MASTER: 'view_inventory_master',
  VIEW_VARIANT_MASTER: 'view_variant_master',
  VIEW_ADDON_MASTER: 'view_addon_master',
  VIEW_KOT_ITEMS: 'view_kot_items',
  VIEW_KOT_MASTER: 'view_kot_master',
  VIEW_RESTRO_TABLE: 'view_restro_table',
  VIEW_SALE_MASTER: 'view_sale_master',
  VIEW_PURCHASE_MASTER: 'view_purchase_master',
  VIEW_VCH_ITEMS: 'view_vch_items',
  VIEW_VCH_ITEM_SUMMARY: 'view_vch_item_summary',
} as const;

export type TableName = (typeof TableNames)[keyof typeof TableNames];
export type ViewName = (typeof ViewNames)[keyof typeof ViewNames];
