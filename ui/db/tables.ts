// The 18 tables of a company database. The stored file is an external
// format: names, column order, types, NOT NULL marks, defaults and keys here
// are exactly what every company file holds. Each column is written as its
// SQL declaration so the lists read like the CREATE TABLE they become.
import type { ColumnDefinition, ColumnType, TableDefinition } from './tableDefinition';

const COLUMN_PATTERN = /^(\w+) (TEXT|INTEGER|REAL)( NOT NULL)?(?: DEFAULT ('[^']*'|-?\d+))?$/;

function parseColumn(declaration: string): ColumnDefinition {
  const match = COLUMN_PATTERN.exec(declaration);
  if (!match) throw new Error(`bad column declaration: ${declaration}`);
  const [, name, type, notNull, defaultSql] = match;
  const column: ColumnDefinition = { name, type: type as ColumnType, nullable: notNull === undefined };
  if (defaultSql !== undefined) column.default = defaultSql;
  return column;
}

function defineTable(tableName: string, primaryKey: string[], declarations: string[]): TableDefinition {
  return Object.freeze({ tableName, columns: declarations.map((d) => Object.freeze(parseColumn(d))), primaryKey });
}

export const AppSyncLogsDef = defineTable('app_sync_logs', ['id'], [
  'id INTEGER NOT NULL', 'cid TEXT NOT NULL', 'table_name TEXT NOT NULL', 'doc_id TEXT NOT NULL',
  'op TEXT NOT NULL', 'payload TEXT', "status TEXT DEFAULT 'PENDING'", 'tries INTEGER', 'err_msg TEXT',
  'sent_on INTEGER', 'create_by TEXT', 'create_on INTEGER', 'modify_by TEXT', 'modify_on INTEGER',
  'update_on INTEGER', "is_active TEXT DEFAULT 'Y'",
]);

export const AppLedgerMasterDef = defineTable('app_ledger_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'sl_no INTEGER', 'ledger_name TEXT', 'ledger_alias TEXT', 'parent_id INTEGER',
  'group_id INTEGER', 'parent_group_name TEXT', 'group_name TEXT', 'nature TEXT', 'inventory_value TEXT',
  'cost_center TEXT', 'ledger_address TEXT', 'ledger_phone_no TEXT', 'ledger_email TEXT', 'ledger_city TEXT',
  'ledger_state TEXT', 'ledger_state_code TEXT', 'other_contact TEXT', 'ledger_pan TEXT',
  'ledger_gstin TEXT', 'ledger_sale_tax_no TEXT', 'ledger_fssai TEXT', 'ledger_cst_no TEXT',
  'ledger_lic_no_01 TEXT', 'ledger_lic_no_02 TEXT', 'ledger_lic_no_03 TEXT', 'debit INTEGER',
  'credit INTEGER', 'balance INTEGER', "crdr TEXT DEFAULT 'Dr'", 'cid TEXT NOT NULL', 'create_by TEXT',
  'create_on INTEGER', 'modify_by TEXT', 'modify_on INTEGER', 'update_on INTEGER',
  "is_active TEXT DEFAULT 'Y'",
]);

export const AppLedgerAccountDef = defineTable('app_ledger_account', ['id', 'cid'], [
  'id TEXT NOT NULL', 'ledger_id TEXT', 'ledger_name TEXT', 'parent_id INTEGER', 'group_id INTEGER',
  'parent_group TEXT', 'group_name TEXT', 'nature TEXT', 'vch_id TEXT', 'vch_type_id INTEGER',
  'vch_group_id INTEGER', 'vch_type TEXT', 'vch_group TEXT', 'vch_no TEXT', 'particulars TEXT', 'note TEXT',
  'long_date INTEGER', 'int_date INTEGER', 'str_date TEXT', 'year_month INTEGER', 'debit INTEGER',
  'credit INTEGER', "crdr TEXT DEFAULT 'Dr'", 'balance INTEGER', 'cid TEXT NOT NULL', 'create_by TEXT',
  'create_on INTEGER', 'modify_by TEXT', 'modify_on INTEGER', 'update_on INTEGER',
  "is_active TEXT DEFAULT 'Y'",
]);

export const AppAcVoucherDef = defineTable('app_ac_voucher', ['id', 'cid'], [
  'id TEXT NOT NULL', 'vch_group INTEGER', 'vch_group_name TEXT', 'vch_type INTEGER', 'vch_type_name TEXT',
  'fyear TEXT', 'sl_no INTEGER', 'vch_no TEXT', 'long_date INTEGER', 'int_date INTEGER', 'str_date TEXT',
  'month_year INTEGER', 'dr_ledger_group INTEGER', 'dr_ledger_id TEXT', 'dr_ledger_name TEXT',
  'cr_ledger_group INTEGER', 'cr_ledger_id TEXT', 'cr_ledger_name TEXT', 'particulars TEXT', 'note TEXT',
  'ref_type TEXT', 'ref_no TEXT', 'mode TEXT', 'inst_no TEXT', 'inst_dt TEXT', 'source_bank TEXT',
  'transaction_type_id INTEGER', 'transaction_type TEXT', 'acid_dr TEXT', 'acid_cr TEXT', 'amount INTEGER',
  'cid TEXT NOT NULL', 'create_by TEXT', 'create_on INTEGER', 'modify_by TEXT', 'modify_on INTEGER',
  'update_on INTEGER', "is_active TEXT DEFAULT 'Y'",
]);

export const AppVchSetupDef = defineTable('app_vch_setup', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'sl_no INTEGER', 'pid INTEGER', 'vch_name TEXT', 'stock TEXT',
  'ledger TEXT', 'party_ledger_id TEXT', 'party_ledger_name TEXT', 'ac_ledger_id TEXT', 'gst_ledger_id TEXT',
  'vat_ledger_id TEXT', 'service_ledger_id TEXT', 'excise_ledger_id TEXT', 'tpf_ledger_id TEXT',
  'tcs_ledger_id TEXT', 'tds_ledger_id TEXT', 'adjst_ledger_id TEXT', 'ext_ledger_id TEXT',
  'roff_ledger_id TEXT', 'cash_ledger_id TEXT', 'bank_ledger_id TEXT', 'create_on INTEGER', 'create_by TEXT',
  'modify_on INTEGER', 'modify_by TEXT', 'update_on INTEGER', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroTablesDef = defineTable('restro_tables', ['id', 'cid'], [
  'id TEXT NOT NULL', 'table_name TEXT NOT NULL', 'table_type TEXT NOT NULL', 'curr_value INTEGER',
  'status INTEGER', 'invoice_id TEXT', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryCategoryDef = defineTable('restro_inventory_category', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cat_type INTEGER', 'cat_name TEXT', 'cat_desc TEXT', 'p_id TEXT', 'p_name TEXT',
  'pricing TEXT', 'stock TEXT', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryMasterDef = defineTable('restro_inventory_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'item_tag INTEGER', 'item_type INTEGER', 'item_type_name TEXT',
  'pid TEXT', 'item_code TEXT NOT NULL', 'short_name TEXT', 'item_name TEXT NOT NULL', 'item_variant TEXT',
  'description TEXT', 'group_id TEXT NOT NULL', 'cat_id TEXT NOT NULL', 'group_name TEXT', 'cat_name TEXT',
  'hsn_code INTEGER', 'image_link TEXT', "supply_type TEXT DEFAULT 'GOODS'", "stock TEXT DEFAULT 'Y'",
  "variant TEXT DEFAULT 'N'", "addons TEXT DEFAULT 'N'", 'unit TEXT', 'alt_unit TEXT',
  'unit_conversion INTEGER', 'unit_decimal INTEGER DEFAULT 0', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryPriceNStkDef = defineTable('restro_inventory_price_n_stk', ['id', 'cid'], [
  'id TEXT NOT NULL', 'batch_no TEXT', 'item_type INTEGER', 'item_type_name TEXT', 'item_id TEXT',
  'item_code TEXT NOT NULL', 'short_name TEXT', 'item_name TEXT NOT NULL', 'description TEXT',
  'group_id TEXT NOT NULL', 'cat_id TEXT NOT NULL', 'group_name TEXT', 'cat_name TEXT', 'addon_detail TEXT',
  'hsn_code INTEGER', 'image_link TEXT', 'unit TEXT', 'alt_unit TEXT', 'unit_conversion INTEGER',
  'unit_decimal INTEGER DEFAULT 0', 'mfg_date INTEGER', 'exp_date INTEGER', 'best_before INTEGER',
  'best_before_unit TEXT', 'variant_group TEXT', 'variant_name TEXT', 'mrp INTEGER', 'gst_p INTEGER',
  'gst_a INTEGER', 'cess_p INTEGER', 'cess_a INTEGER', 'vat_p INTEGER', 'vat_a INTEGER', 'service_p INTEGER',
  'service_a INTEGER', 'cost_incl_tax INTEGER', 'cost_excl_tax INTEGER', 'price_incl_tax INTEGER',
  'price_excl_tax INTEGER', 'opening_stock INTEGER', 'opening_value INTEGER', 'inward_stock INTEGER',
  'inward_value INTEGER', 'outward_stock INTEGER', 'outward_value INTEGER', 'closing_stock INTEGER',
  'closing_value INTEGER', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryAddonGroupDef = defineTable('restro_inventory_addon_group', ['id', 'cid'], [
  'id TEXT NOT NULL', 'v_type INTEGER', 'group_name TEXT', 'group_desc TEXT', 'cid TEXT NOT NULL',
  'create_on INTEGER', 'modify_on INTEGER', 'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT',
  "is_active TEXT DEFAULT 'Y'",
]);

export const InvAddonMasterDef = defineTable('inv_addon_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'v_type INTEGER', 'pid TEXT', 'p_name TEXT', 'master_name TEXT', 'master_desc TEXT',
  'pricing TEXT', 'stock TEXT', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryBomMasterDef = defineTable('restro_inventory_bom_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'did TEXT NOT NULL', 'item_id TEXT NOT NULL',
  'price_id TEXT NOT NULL', 'item_name TEXT NOT NULL', 'qnty INTEGER NOT NULL', 'unit TEXT NOT NULL',
  'create_on INTEGER', 'modify_on INTEGER', 'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT',
  "is_active TEXT DEFAULT 'Y'",
]);

export const RestroInventoryBomItemsDef = defineTable('restro_inventory_bom_items', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'did TEXT NOT NULL', 'master_id TEXT NOT NULL',
  'item_id TEXT NOT NULL', 'price_id TEXT NOT NULL', 'item_name TEXT NOT NULL', 'qnty INTEGER NOT NULL',
  'unit TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER', 'update_on INTEGER', 'create_by TEXT',
  'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroKotMasterDef = defineTable('restro_kot_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'long_date INTEGER', 'fyear TEXT', 'kot_type INTEGER', 'kot_type_name TEXT',
  'kot_sl_no INTEGER', 'invoice_id TEXT', 'invoice_no TEXT', 'item_count INTEGER', 'total_qnty INTEGER',
  'total_amount INTEGER', 'table_id TEXT', 'table_name TEXT', 'waiter_id TEXT', 'waiter_name TEXT',
  'kot_status INTEGER', 'kot_note TEXT', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroKotItemsDef = defineTable('restro_kot_items', ['id', 'cid'], [
  'id TEXT NOT NULL', 'kot_master_id TEXT NOT NULL', 'kot_sl_no INTEGER', 'table_id TEXT NOT NULL',
  'table_name TEXT NOT NULL', 'item_id TEXT NOT NULL', 'price_id TEXT NOT NULL', 'item_name TEXT NOT NULL',
  'qnty_billed INTEGER', 'qnty_canceled INTEGER', 'unit TEXT', 'price INTEGER', 'amount INTEGER',
  'is_billed TEXT', 'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER', 'update_on INTEGER',
  'create_by TEXT', 'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroWaitersDef = defineTable('restro_waiters', ['id', 'cid'], [
  'id TEXT NOT NULL', 'waiter_name TEXT NOT NULL', 'waiter_code TEXT', 'contact_no TEXT', 'status INTEGER',
  'cid TEXT NOT NULL', 'create_on INTEGER', 'modify_on INTEGER', 'update_on INTEGER', 'create_by TEXT',
  'modify_by TEXT', "is_active TEXT DEFAULT 'Y'",
]);

export const RestroVchMasterDef = defineTable('restro_vch_master', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'did TEXT', 'pid TEXT', 'vch_group INTEGER', 'vch_type INTEGER',
  'vch_group_name TEXT', 'vch_type_name TEXT', 'io_type TEXT', 'sl_no INTEGER', 'fy TEXT', 'prefix TEXT',
  'vch_no TEXT', 'long_date INTEGER', 'str_date TEXT', 'ledger_id TEXT', 'ledger_name TEXT',
  'ledger_phone TEXT', 'ledger_addr TEXT', 'table_id TEXT', 'table_name TEXT', 'bill_no TEXT',
  'bill_dt TEXT', 'order_no TEXT', 'order_dt TEXT', 'kots TEXT', 'mrp_total INTEGER',
  'price_total_incl INTEGER', 'price_total_excl INTEGER', 'disc_p INTEGER', 'disc_a INTEGER',
  'item_total_incl INTEGER', 'item_total_excl INTEGER', 'gst_total INTEGER', 'vat_total INTEGER',
  'schrg_total INTEGER', 'adjustment INTEGER', 'ext_charge_head TEXT', 'ext_charge INTEGER',
  'round_off INTEGER', 'grand_total INTEGER', 'receivable INTEGER', 'rcpt_cash INTEGER', 'rcpt_bank INTEGER',
  'rcpt_total INTEGER', 'cash_from_customer INTEGER', 'cash_to_customer INTEGER', 'ac_ledger_id TEXT',
  'gst_ledger_id TEXT', 'vat_ledger_id TEXT', 'ext_ledger_id TEXT', 'adjst_ledger_id TEXT',
  'roff_ledger_id TEXT', 'schrg_ledger_id TEXT', 'cash_ledger_id TEXT', 'bank_ledger_id TEXT',
  'rcpt_cash_ledger_id TEXT', 'rcpt_bank_ledger_id TEXT', 'acid_accounts TEXT', 'acid_party TEXT',
  'acid_gst TEXT', 'acid_vat TEXT', 'acid_ext_charge TEXT', 'acid_adjustment TEXT', 'acid_cash_rcpt TEXT',
  'acid_bank_rcpt TEXT', 'acid_cash_rcpt_cr TEXT', 'acid_bank_rcpt_cr TEXT', 'acid_round_off TEXT',
  'acid_scharge TEXT', 'acid_delivery TEXT', 'rcpt_cash_vch_id TEXT', 'rcpt_bank_vch_id TEXT',
  'update_on INTEGER', 'create_by TEXT', 'modify_by TEXT', 'create_on INTEGER', 'modify_on INTEGER',
  'is_active TEXT',
]);

export const RestroVchItemsDef = defineTable('restro_vch_items', ['id', 'cid'], [
  'id TEXT NOT NULL', 'cid TEXT NOT NULL', 'master_id TEXT NOT NULL', 'io_type TEXT NOT NULL',
  'item_id TEXT NOT NULL', 'pricing_id TEXT', 'item_name TEXT', 'item_variant TEXT', 'item_group_id TEXT',
  'item_group_name TEXT', 'item_cat_id TEXT', 'item_cat_name TEXT', 'item_type_id INTEGER',
  'item_type_name TEXT', 'qnty_billed REAL', 'qnty_shipped INTEGER', 'qnty_str_billed TEXT', 'unit TEXT',
  'unit_scale INTEGER DEFAULT 0', 'mrp INTEGER', 'price_excl INTEGER', 'price_incl INTEGER',
  'disc_p INTEGER', 'disc_a INTEGER', 'trade_disc INTEGER', 'cash_disc INTEGER', 'total_disc INTEGER',
  'item_total INTEGER', 'gst_p INTEGER', 'gst_a INTEGER', 'vat_p INTEGER', 'vat_a INTEGER',
  'schrg_p INTEGER', 'schrg_a INTEGER', 'mrp_total INTEGER', 'price_total_excl INTEGER',
  'price_total_incl INTEGER', 'item_total_excl INTEGER', 'item_total_incl INTEGER', 'total_a_incl INTEGER',
  'total_a_excl INTEGER', 'update_on INTEGER', 'create_on INTEGER', 'modify_on INTEGER', 'create_by TEXT',
  'modify_by TEXT', 'is_active TEXT',
]);

/** Every table, in the order the upgrade creates them. */
export const TABLES: TableDefinition[] = [
  AppSyncLogsDef,
  AppLedgerMasterDef,
  AppLedgerAccountDef,
  AppAcVoucherDef,
  AppVchSetupDef,
  RestroTablesDef,
  RestroInventoryCategoryDef,
  RestroInventoryMasterDef,
  RestroInventoryPriceNStkDef,
  RestroInventoryAddonGroupDef,
  InvAddonMasterDef,
  RestroInventoryBomMasterDef,
  RestroInventoryBomItemsDef,
  RestroKotMasterDef,
  RestroKotItemsDef,
  RestroWaitersDef,
  RestroVchMasterDef,
  RestroVchItemsDef,
];

export function tableDefinition(name: string): TableDefinition | undefined {
  return TABLES.find((t) => t.tableName === name);
}
