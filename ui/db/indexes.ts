// The indexes of a company file, beside the table definitions they serve.
// Each keeps a read from scanning a year of rows: on every voucher action a
// voucher's lines by their header and the highest serial of a series
// (group, year, live) as one index probe; in the reports and the floor the
// tickets by date, table, waiter, invoice and deletion time, a ticket's
// lines by their header, and the vouchers by group or table and date; in the
// stock inward and outward pages an item's voucher lines and the vouchers
// of a period; for the books a ledger's postings by date (the statement's
// rows, ties kept in the order written) and a covering one for its balance
// sums (the ledger lists and the statement's opening row); for the floor and
// every ticket save a table's tickets by status, the tickets of a status by
// date, and the highest ticket serial of a year; the account vouchers of a
// series and of a period. The schema upgrade adds them to any file that
// lacks them; no stored row changes.

export interface IndexDefinition {
  name: string;
  sql: string;
}

const index = (name: string, table: string, columns: string): IndexDefinition => ({
  name,
  sql: `CREATE INDEX IF NOT EXISTS ${name} ON ${table} (${columns})`,
});

export const INDEXES: readonly IndexDefinition[] = Object.freeze([
  index('idx_vch_items_master', 'restro_vch_items', 'master_id'),
  index('idx_vch_master_series', 'restro_vch_master', 'vch_group, fy, is_active, sl_no'),
  index('idx_kot_master_date', 'restro_kot_master', 'long_date'),
  index('idx_kot_master_table_date', 'restro_kot_master', 'table_id, long_date'),
  index('idx_kot_master_waiter_date', 'restro_kot_master', 'waiter_id, long_date'),
  index('idx_kot_master_invoice', 'restro_kot_master', 'invoice_id'),
  index('idx_kot_master_modify_on', 'restro_kot_master', 'modify_on'),
  index('idx_kot_items_master', 'restro_kot_items', 'kot_master_id'),
  index('idx_vch_master_group_date', 'restro_vch_master', 'vch_group, long_date'),
  index('idx_vch_master_table_date', 'restro_vch_master', 'table_id, long_date'),
  index('idx_vch_items_item', 'restro_vch_items', 'item_id'),
  index('idx_vch_master_date', 'restro_vch_master', 'long_date'),
  index('idx_ledger_account_ledger_date', 'app_ledger_account', 'ledger_id, long_date'),
  index('idx_ledger_account_balance', 'app_ledger_account', 'ledger_id, is_active, debit, credit, long_date'),
  index('idx_kot_master_year_serial', 'restro_kot_master', 'fyear, kot_sl_no'),
  index('idx_kot_master_table_status', 'restro_kot_master', 'table_id, kot_status'),
  index('idx_kot_master_status_date', 'restro_kot_master', 'kot_status, long_date'),
  index('idx_ac_voucher_series', 'app_ac_voucher', 'vch_group, fyear, sl_no'),
  index('idx_ac_voucher_group_date', 'app_ac_voucher', 'vch_group, long_date'),
  // The item, category and stock IO totals read a year of lines from these
  // alone: the live headers of a period, then each header's live lines with
  // every column the totals group or sum, never the wide rows themselves.
  index('idx_kot_master_live_date', 'restro_kot_master', 'long_date, is_active, id, cid'),
  index('idx_kot_items_totals', 'restro_kot_items', 'kot_master_id, cid, is_active, item_id, price_id, unit, qnty_billed, amount'),
  index('idx_vch_master_group_live', 'restro_vch_master', 'vch_group, long_date, is_active, id, cid'),
  index('idx_vch_master_live_date', 'restro_vch_master', 'long_date, is_active, io_type, id, cid'),
  index(
    'idx_vch_items_totals',
    'restro_vch_items',
    'master_id, cid, is_active, item_id, pricing_id, unit, qnty_billed, item_total_incl, qnty_shipped, item_total_excl, item_name, item_variant',
  ),
]);
