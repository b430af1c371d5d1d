import { describe, expect, it } from 'vitest';
import { TABLES, tableDefinition } from './tables';
import { createTableSql } from './ddl';
import { blankRecord } from './records';

const COLUMN_COUNTS: Record<string, number> = {
  app_sync_logs: 16, app_ledger_master: 37, app_ledger_account: 31, app_ac_voucher: 38, app_vch_setup: 28,
  restro_tables: 13, restro_inventory_category: 15, restro_inventory_master: 31, restro_inventory_price_n_stk: 54,
  restro_inventory_addon_group: 11, inv_addon_master: 15, restro_inventory_bom_master: 14, restro_inventory_bom_items: 15,
  restro_kot_master: 24, restro_kot_items: 21, restro_waiters: 12, restro_vch_master: 79, restro_vch_items: 47,
};

describe('table definitions', () => {
  it('hold the 18 tables in creation order with their column counts', () => {
    expect(TABLES.map((t) => t.tableName)).toEqual(Object.keys(COLUMN_COUNTS));
    for (const t of TABLES) expect([t.tableName, t.columns.length]).toEqual([t.tableName, COLUMN_COUNTS[t.tableName]]);
  });

  it('share the record columns, keys and the one REAL column', () => {
    for (const t of TABLES) {
      const names = t.columns.map((c) => c.name);
      for (const c of ['id', 'cid', 'create_by', 'create_on', 'modify_by', 'modify_on', 'update_on', 'is_active']) expect(names, t.tableName).toContain(c);
      expect(new Set(names).size, t.tableName).toBe(names.length);
      expect(t.primaryKey).toEqual(t.tableName === 'app_sync_logs' ? ['id'] : ['id', 'cid']);
    }
    const real = TABLES.flatMap((t) => t.columns.filter((c) => c.type === 'REAL').map((c) => `${t.tableName}.${c.name}`));
    expect(real).toEqual(['restro_vch_items.qnty_billed']);
  });

  it('declare is_active without default only on the voucher tables', () => {
    const without = TABLES.filter((t) => t.columns.find((c) => c.name === 'is_active')?.default !== "'Y'").map((t) => t.tableName);
    expect(without.sort()).toEqual(['restro_vch_items', 'restro_vch_master']);
  });

  it('write the CREATE statement with NOT NULL, defaults and the key last', () => {
    expect(createTableSql(tableDefinition('app_sync_logs')!)).toBe(
      'CREATE TABLE IF NOT EXISTS app_sync_logs (id INTEGER NOT NULL, cid TEXT NOT NULL, table_name TEXT NOT NULL, doc_id TEXT NOT NULL, ' +
        "op TEXT NOT NULL, payload TEXT, status TEXT DEFAULT 'PENDING', tries INTEGER, err_msg TEXT, sent_on INTEGER, create_by TEXT, " +
        "create_on INTEGER, modify_by TEXT, modify_on INTEGER, update_on INTEGER, is_active TEXT DEFAULT 'Y', PRIMARY KEY (id))",
    );
    expect(() => createTableSql(null as never)).toThrow('Invalid table configuration provided');
    expect(() => createTableSql({ tableName: 'x', columns: [], primaryKey: [] })).toThrow('Table name or columns array is missing or invalid');
  });

  it('give blank records from the defaults, quotes removed, else a value by type', () => {
    const item = blankRecord('restro_inventory_master');
    const defaults = { unit_decimal: '0', supply_type: 'GOODS', stock: 'Y', variant: 'N', addons: 'N', is_active: 'Y' };
    expect(Object.keys(item)).toEqual(tableDefinition('restro_inventory_master')!.columns.map((c) => c.name));
    for (const c of tableDefinition('restro_inventory_master')!.columns) {
      const expected = c.name in defaults ? defaults[c.name as keyof typeof defaults] : c.type === 'TEXT' ? '' : 0;
      expect([c.name, item[c.name]]).toEqual([c.name, expected]);
    }
    expect(blankRecord('restro_vch_items')).toMatchObject({ qnty_billed: null, unit_scale: '0', is_active: '' });
    expect(blankRecord('restro_vch_master').is_active).toBe('');
    expect(blankRecord('app_sync_logs')).toMatchObject({ id: 0, status: 'PENDING', is_active: 'Y' });
  });
});
