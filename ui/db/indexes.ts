// The indexes of a company file, beside the table definitions they serve.
// Each keeps a read that runs on every voucher action from scanning a year
// of rows: a voucher's lines by their header, and the highest serial of a
// series (group, year, live) as one index probe. The schema upgrade adds
// them to any file that lacks them; no stored row changes.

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
]);
