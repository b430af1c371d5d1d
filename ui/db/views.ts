// The 13 views of a company database, in the order the upgrade creates them.
// Their definitions are stored in the file, so the text is part of its format.

/** The columns shared by the item views: the price row's id, the item's fields. */
export const INVENTORY_VIEW_COLUMNS: readonly string[] = [
  'p.id', 'p.batch_no', 'p.item_id', 'i.item_type', 'i.item_type_name', 'i.item_tag', 'i.pid', 'i.item_code',
  'i.short_name', 'i.item_name', 'i.item_variant', 'i.description', 'i.group_id', 'i.cat_id', 'i.group_name',
  'i.cat_name', 'i.hsn_code', 'i.image_link', 'i.supply_type', 'i.stock', 'i.addons', 'i.unit', 'i.alt_unit',
  'i.unit_conversion', 'i.unit_decimal', 'p.variant_group', 'p.variant_name', 'p.mfg_date', 'p.exp_date',
  'p.best_before', 'p.best_before_unit', 'p.mrp', 'p.gst_p', 'p.gst_a', 'p.cess_p', 'p.cess_a', 'p.vat_p',
  'p.vat_a', 'p.service_p', 'p.service_a', 'p.cost_incl_tax', 'p.cost_excl_tax', 'p.price_incl_tax',
  'p.price_excl_tax', 'p.opening_stock', 'p.opening_value', 'p.inward_stock', 'p.inward_value',
  'p.outward_stock', 'p.outward_value', 'p.closing_stock', 'p.closing_value', 'i.cid', 'i.create_on',
  'i.modify_on', 'i.update_on', 'i.create_by', 'i.modify_by', 'i.is_active',
];

// A deleted price row (a removed variant) must not be found and sold, so the
// row itself has to be live as well as its item.
function itemView(name: string, itemType: number): string {
  return (
    `CREATE VIEW IF NOT EXISTS ${name} AS SELECT ${INVENTORY_VIEW_COLUMNS.join(', ')} ` +
    'FROM restro_inventory_price_n_stk p INNER JOIN restro_inventory_master i ON i.id = p.item_id AND i.cid = p.cid ' +
    `WHERE i.item_type = ${itemType} AND i.is_active = 'Y' AND p.is_active = 'Y'`
  );
}

const KOT_ITEM_COLUMNS = [
  'kot.id', 'kot.kot_master_id', 'kot.item_id', 'kot.price_id', 'kot.item_name AS item_descr', 'kot.qnty_billed',
  'kot.qnty_canceled', 'kot.unit', 'kot.price', 'kot.amount', 'kot.is_billed', 'kot.cid', 'kot.create_on',
  'kot.modify_on', 'kot.modify_by', 'kot.is_active',
  'itm.item_type', 'itm.item_type_name', 'itm.item_name', 'itm.variant_group', 'itm.variant_name',
  'master.long_date', 'master.fyear', 'master.kot_sl_no', 'master.invoice_id', 'master.invoice_no', 'master.table_id',
  'master.table_name', 'master.waiter_id', 'master.waiter_name', 'master.kot_status',
];

const VCH_ITEM_COLUMNS = [
  'item.id', 'item.cid', 'item.master_id', 'item.item_id', 'item.pricing_id', 'item.item_name AS item_descr',
  'item.item_variant', 'item.qnty_billed', 'item.qnty_shipped', 'item.qnty_str_billed', 'item.unit', 'item.mrp',
  'item.price_excl', 'item.price_incl', 'item.disc_p', 'item.disc_a', 'item.trade_disc', 'item.cash_disc',
  'item.total_disc', 'item.gst_p', 'item.gst_a', 'item.vat_p', 'item.vat_a', 'item.schrg_p', 'item.schrg_a',
  'item.mrp_total', 'item.item_total_excl', 'item.item_total_incl', 'item.total_a_excl', 'item.total_a_incl',
  'item.create_on', 'item.modify_on', 'item.create_by', 'item.modify_by', 'item.is_active',
  'master.vch_group', 'master.vch_type', 'master.vch_group_name', 'master.vch_type_name', 'master.io_type',
  'master.sl_no', 'master.fy', 'master.prefix', 'master.vch_no', 'master.long_date', 'master.str_date',
  'master.ledger_id', 'master.bill_no', 'master.bill_dt', 'master.order_no', 'master.order_dt',
  'ledger.ledger_name', 'ledger.ledger_alias', 'ledger.nature', 'ledger.ledger_phone_no', 'ledger.ledger_address',
  'ledger.ledger_city', 'ledger.ledger_gstin',
  'itm.item_type', 'itm.item_type_name', 'itm.item_code', 'itm.short_name', 'itm.item_name', 'itm.group_id',
  'itm.cat_id', 'itm.group_name', 'itm.cat_name', 'itm.hsn_code', 'itm.unit_decimal', 'itm.variant_group',
  'itm.variant_name', 'itm.batch_no', 'itm.mfg_date', 'itm.exp_date', 'itm.cost_incl_tax', 'itm.cost_excl_tax',
  'itm.price_incl_tax', 'itm.price_excl_tax', 'itm.opening_stock', 'itm.opening_value', 'itm.inward_stock',
  'itm.inward_value', 'itm.outward_stock', 'itm.outward_value', 'itm.closing_stock', 'itm.closing_value',
];

const LEDGER_STATEMENT_COLUMNS = [
  'la.id', 'la.cid', 'la.ledger_id', 'la.vch_id', 'la.vch_type_id', 'la.vch_group_id', 'la.vch_type', 'la.vch_group',
  'la.vch_no', 'la.particulars', 'la.note', 'la.long_date', 'la.int_date', 'la.str_date', 'la.year_month', 'la.debit',
  'la.credit', 'la.crdr', 'la.balance', 'la.create_by', 'la.create_on', 'la.modify_by', 'la.modify_on', 'la.update_on',
  'la.is_active',
  'lm.ledger_name', 'lm.parent_id', 'lm.group_id', 'lm.parent_group_name', 'lm.group_name', 'lm.nature',
];

export interface ViewStatement {
  name: string;
  sql: string;
}

/** The view statements in creation order. */
export const VIEW_STATEMENTS: readonly ViewStatement[] = [
  { name: 'view_inventory_master', sql: itemView('view_inventory_master', 0) },
  {
    name: 'view_inventory_category',
    sql: "CREATE VIEW IF NOT EXISTS view_inventory_category AS SELECT * FROM restro_inventory_category WHERE cat_type = 0 AND is_active = 'Y'",
  },
  { name: 'view_variant_master', sql: itemView('view_variant_master', 1) },
  { name: 'view_addon_master', sql: itemView('view_addon_master', 2) },
  {
    name: 'view_kot_items',
    sql:
      `CREATE VIEW IF NOT EXISTS view_kot_items AS SELECT ${KOT_ITEM_COLUMNS.join(', ')} ` +
      'FROM restro_kot_items kot INNER JOIN restro_kot_master master ON master.id = kot.kot_master_id AND master.cid = kot.cid ' +
      'INNER JOIN restro_inventory_price_n_stk itm ON itm.id = kot.price_id AND itm.cid = kot.cid ' +
      "WHERE kot.is_active = 'Y' AND master.is_active = 'Y'",
  },
  {
    name: 'view_kot_master',
    sql: "CREATE VIEW IF NOT EXISTS view_kot_master AS SELECT master.*, tbl.table_type FROM restro_kot_master master INNER JOIN restro_tables tbl ON tbl.id = master.table_id AND tbl.cid = master.cid WHERE master.is_active = 'Y'",
  },
  { name: 'view_restro_table', sql: "CREATE VIEW IF NOT EXISTS view_restro_table AS SELECT * FROM restro_tables WHERE is_active = 'Y'" },
  {
    name: 'view_sale_master',
    sql: "CREATE VIEW IF NOT EXISTS view_sale_master AS SELECT * FROM restro_vch_master WHERE vch_group = 1 AND is_active = 'Y'",
  },
  {
    name: 'view_purchase_master',
    sql: "CREATE VIEW IF NOT EXISTS view_purchase_master AS SELECT * FROM restro_vch_master WHERE vch_group = 3 AND is_active = 'Y'",
  },
  {
    name: 'view_vch_items',
    sql:
      `CREATE VIEW IF NOT EXISTS view_vch_items AS SELECT ${VCH_ITEM_COLUMNS.join(', ')} ` +
      'FROM restro_vch_items item INNER JOIN restro_vch_master master ON master.id = item.master_id AND master.cid = item.cid ' +
      'LEFT JOIN restro_inventory_price_n_stk itm ON itm.id = item.pricing_id AND itm.cid = item.cid ' +
      'LEFT JOIN app_ledger_master ledger ON ledger.id = master.ledger_id AND ledger.cid = master.cid ' +
      "WHERE item.is_active = 'Y' AND master.is_active = 'Y'",
  },
  { name: 'view_ledgers', sql: "CREATE VIEW IF NOT EXISTS view_ledgers AS SELECT * FROM app_ledger_master WHERE is_active = 'Y'" },
  {
    name: 'view_ledger_list',
    sql:
      'CREATE VIEW view_ledger_list AS SELECT l.id, l.ledger_name, l.group_id, l.group_name, l.ledger_phone_no, l.ledger_city, ' +
      'coalesce(sum(a.debit - a.credit), 0) as balance FROM app_ledger_master l LEFT JOIN app_ledger_account a ON a.ledger_id = l.id ' +
      "WHERE l.is_active = 'Y' GROUP BY l.id, l.ledger_name, l.group_id, l.group_name, l.ledger_phone_no, l.ledger_city",
  },
  {
    name: 'view_ledger_statement',
    sql:
      `CREATE VIEW view_ledger_statement AS SELECT ${LEDGER_STATEMENT_COLUMNS.join(', ')} ` +
      "FROM app_ledger_account la INNER JOIN app_ledger_master lm ON lm.id = la.ledger_id WHERE la.is_active = 'Y'",
  },
];

