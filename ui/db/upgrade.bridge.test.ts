// The schema upgrade and the views against the real SQL service.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { invoke, setTransport } from '../platform/invoke';
import { installMemoryStorage } from '../session/memoryStorage';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport } from '../testing/bridgeTransport';
import { createTableSql } from './ddl';
import { INDEXES } from './indexes';
import { DEFAULT_LEDGERS, DefaultLedgerIds, VOUCHER_SETUP_SEEDS } from './seeds';
import { tableDefinition } from './tables';
import { ensureCompanySchema, SCHEMA_VERSION } from './upgrade';

type Row = Record<string, unknown>;

const COLUMN_COUNTS: Record<string, number> = {
  app_sync_logs: 16, app_ledger_master: 37, app_ledger_account: 31, app_ac_voucher: 38, app_vch_setup: 28,
  restro_tables: 13, restro_inventory_category: 15, restro_inventory_master: 31, restro_inventory_price_n_stk: 54,
  restro_inventory_addon_group: 11, inv_addon_master: 15, restro_inventory_bom_master: 14, restro_inventory_bom_items: 15,
  restro_kot_master: 24, restro_kot_items: 21, restro_waiters: 12, restro_vch_master: 79, restro_vch_items: 47,
};

const VIEW_COLUMN_COUNTS: Record<string, number> = {
  view_inventory_master: 59, view_inventory_category: 15, view_variant_master: 59, view_addon_master: 59,
  view_kot_items: 31, view_kot_master: 25, view_restro_table: 13, view_sale_master: 79, view_purchase_master: 79,
  view_vch_items: 86, view_ledgers: 37, view_ledger_list: 7, view_ledger_statement: 31,
};

let bridge: BridgeTransport;

function signIn(companyId: string): void {
  saveLocal(StorageKeys.SOFT_USER, { id: 'U1', companyId, lastActive: Date.now() });
}

/** Raw statements on a company's file, beside the layer under test. */
function file(companyId: string) {
  const db = `sqlite:${companyId}.db`;
  const loaded = invoke('plugin:sql|load', { db });
  return {
    async select(query: string, values: unknown[] = []): Promise<Row[]> {
      await loaded;
      return invoke<Row[]>('plugin:sql|select', { db, query, values });
    },
    async execute(query: string, values: unknown[] = []): Promise<void> {
      await loaded;
      await invoke('plugin:sql|execute', { db, query, values });
    },
  };
}

type File = ReturnType<typeof file>;

async function names(f: File, type: 'table' | 'view'): Promise<string[]> {
  return (await f.select('SELECT name FROM sqlite_master WHERE type = ? ORDER BY name', [type])).map((r) => String(r.name));
}

async function columnCounts(f: File, objects: string[]): Promise<Record<string, number>> {
  const counts: Record<string, number> = {};
  for (const name of objects) counts[name] = (await f.select(`PRAGMA table_info(${name})`)).length;
  return counts;
}

async function version(f: File): Promise<number> {
  return Number((await f.select('PRAGMA user_version'))[0].user_version);
}

async function snapshot(f: File): Promise<Row[][]> {
  return [await f.select('SELECT * FROM app_ledger_master ORDER BY id'), await f.select('SELECT * FROM app_vch_setup ORDER BY id')];
}

beforeAll(() => {
  // The upgrade narrates every statement on the console; keep the run readable.
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  bridge = new BridgeTransport();
  setTransport(bridge);
});

afterAll(async () => {
  setTransport(null);
  await bridge.close();
});

beforeEach(() => {
  installMemoryStorage();
});

describe('upgrade of a company file', () => {
  it('gives an empty file the 18 tables, 13 views, 20 ledgers and 36 setups, then records the version', async () => {
    signIn('CO1');
    const f = file('CO1');
    expect(await ensureCompanySchema()).toEqual({ ok: true });

    expect(await columnCounts(f, await names(f, 'table'))).toEqual(COLUMN_COUNTS);
    expect(await columnCounts(f, await names(f, 'view'))).toEqual(VIEW_COLUMN_COUNTS);
    expect(await version(f)).toBe(SCHEMA_VERSION);

    const ledgers = await f.select('SELECT * FROM app_ledger_master ORDER BY id');
    expect(ledgers.map((r) => r.id)).toEqual(DEFAULT_LEDGERS.map((l) => l.id).sort());
    const cash = ledgers.find((r) => r.id === DefaultLedgerIds.CASH)!;
    expect(cash).toMatchObject({ cid: 'CO1', ledger_name: 'CASH', ledger_alias: 'CASH', group_id: 16, parent_id: 2, group_name: 'CASH IN HAND', nature: 'ASSET', parent_group_name: 'PRIMARY', create_by: 'APPLICATION', is_active: 'Y', crdr: 'Dr' });

    const setups = await f.select('SELECT * FROM app_vch_setup ORDER BY sl_no');
    expect(setups.map((r) => r.id)).toEqual(VOUCHER_SETUP_SEEDS.map((s) => `CO1${s.sl_no}`));
    const sale = setups.find((r) => r.sl_no === 101)!;
    expect(sale).toMatchObject({ vch_name: 'SALE', pid: 1, stock: 'O', ledger: 'Y', party_ledger_id: DefaultLedgerIds.CUSTOMER, ac_ledger_id: DefaultLedgerIds.SALES_AC, tds_ledger_id: DefaultLedgerIds.TCS, party_ledger_name: null });
    const production = setups.find((r) => r.sl_no === 115)!;
    expect(production).toMatchObject({ party_ledger_id: DefaultLedgerIds.STOCK_IN_HAND, ac_ledger_id: DefaultLedgerIds.STOCK_IN_HAND, gst_ledger_id: null, cash_ledger_id: null });
    expect(setups.find((r) => r.sl_no === 102)!.vch_name).toBe('TAKE-AWAY');
  });

  it('changes no row on a second run, forced or not', async () => {
    signIn('CO1');
    const f = file('CO1');
    const before = await snapshot(f);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    expect(await ensureCompanySchema({ force: true })).toEqual({ ok: true });
    expect(await snapshot(f)).toEqual(before);
  });

  it('does not seed again a default ledger or setup row that a user deleted', async () => {
    signIn('CO1');
    const f = file('CO1');
    await f.execute("UPDATE app_ledger_master SET is_active = 'N' WHERE id = ?", [DefaultLedgerIds.UPI]);
    await f.execute("UPDATE app_vch_setup SET is_active = 'N' WHERE id = 'CO1129'");
    expect(await ensureCompanySchema({ force: true })).toEqual({ ok: true });
    expect(await f.select('SELECT is_active FROM app_ledger_master WHERE id = ?', [DefaultLedgerIds.UPI])).toEqual([{ is_active: 'N' }]);
    expect(await f.select("SELECT is_active FROM app_vch_setup WHERE sl_no = 129")).toEqual([{ is_active: 'N' }]);
    expect((await f.select('SELECT count(*) AS n FROM app_ledger_master'))[0].n).toBe(20);
  });

  it('upgrades a second company on the same installation', async () => {
    signIn('CO2');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const f = file('CO2');
    expect((await names(f, 'table')).length).toBe(18);
    expect((await names(f, 'view')).length).toBe(13);
    expect((await f.select("SELECT count(*) AS n FROM app_vch_setup WHERE id LIKE 'CO2%'"))[0].n).toBe(36);
  });

  it('gives a file of the previous version the indexes, and they serve the voucher and report reads', async () => {
    signIn('IDX1');
    const f = file('IDX1');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    for (const { name } of INDEXES) await f.execute(`DROP INDEX ${name}`);
    await f.execute(`PRAGMA user_version = ${SCHEMA_VERSION - 1}`);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const present = await f.select("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name");
    expect(present.map((r) => r.name)).toEqual(INDEXES.map((i) => i.name).sort());
    const plan = async (query: string) => JSON.stringify(await f.select(`EXPLAIN QUERY PLAN ${query}`));
    expect(await plan("SELECT * FROM restro_vch_items WHERE master_id = 'H' ORDER BY rowid")).toContain('idx_vch_items_master');
    expect(await plan("SELECT MAX(sl_no) FROM restro_vch_master WHERE vch_group = 1 AND fy = '2025-26' and is_active = 'Y'")).toContain('idx_vch_master_series');
    expect(await plan('SELECT * FROM view_kot_items WHERE long_date >= 1 and long_date <= 2')).toMatch(/idx_kot_master_(live_)?date.*idx_kot_items_(master|totals)/);
    expect(await plan("SELECT * FROM view_kot_master WHERE waiter_id = 'W' and long_date >= 1 and long_date <= 2")).toContain('idx_kot_master_waiter_date');
    expect(await plan("SELECT * FROM restro_vch_master WHERE vch_group = 1 and table_id = 'T' and (long_date >= 1 and long_date <= 2) and is_active = 'Y'")).toContain('idx_vch_master_table_date');
  });

  it("gives a file of the version before the books' indexes those indexes over its rows, and changes no row", async () => {
    signIn('IDX2');
    const f = file('IDX2');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    await f.execute(`INSERT INTO app_ledger_account (id, cid, ledger_id, long_date, debit, credit, is_active) VALUES
      ('A1', 'IDX2', '${DefaultLedgerIds.CASH}', 5, 1000, 0, 'Y'), ('A2', 'IDX2', '${DefaultLedgerIds.SALES_AC}', 5, 0, 1000, 'Y')`);
    await f.execute("INSERT INTO restro_kot_master (id, cid, long_date, fyear, kot_sl_no, table_id, table_name, kot_status, is_active) VALUES ('K1', 'IDX2', 5, '2026-27', 1, 'T1', 'T-1', 0, 'Y')");
    await f.execute("INSERT INTO app_ac_voucher (id, cid, vch_group, fyear, sl_no, long_date, is_active) VALUES ('R1', 'IDX2', 27, '2026-27', 1, 5, 'Y')");
    const books = INDEXES.filter((i) => /^idx_(ledger_account|kot_master_(year|table_status|status)|ac_voucher)/.test(i.name));
    expect(books.map((i) => i.name)).toHaveLength(7);
    for (const { name } of books) await f.execute(`DROP INDEX ${name}`);
    await f.execute('PRAGMA user_version = 20261205');
    const rows = async () => [
      await f.select('SELECT * FROM app_ledger_account ORDER BY id'),
      await f.select('SELECT * FROM restro_kot_master ORDER BY id'),
      await f.select('SELECT * FROM app_ac_voucher ORDER BY id'),
    ];
    const before = await rows();

    expect(await ensureCompanySchema()).toEqual({ ok: true });
    expect(await version(f)).toBe(SCHEMA_VERSION);
    const columns = async (index: string) => (await f.select(`PRAGMA index_info(${index})`)).map((r) => r.name).join(', ');
    expect(Object.fromEntries(await Promise.all(books.map(async (i) => [i.name, await columns(i.name)])))).toEqual({
      idx_ledger_account_ledger_date: 'ledger_id, long_date',
      idx_ledger_account_balance: 'ledger_id, is_active, debit, credit, long_date',
      idx_kot_master_year_serial: 'fyear, kot_sl_no',
      idx_kot_master_table_status: 'table_id, kot_status',
      idx_kot_master_status_date: 'kot_status, long_date',
      idx_ac_voucher_series: 'vch_group, fyear, sl_no',
      idx_ac_voucher_group_date: 'vch_group, long_date',
    });
    expect(await rows()).toEqual(before);
    const plan = async (query: string) => JSON.stringify(await f.select(`EXPLAIN QUERY PLAN ${query}`));
    expect(await plan("SELECT kot_sl_no FROM restro_kot_master WHERE fyear = '2026-27' ORDER BY kot_sl_no DESC LIMIT 1")).toContain('COVERING INDEX idx_kot_master_year_serial');
    expect(await plan("SELECT sum(debit - credit) FROM app_ledger_account WHERE ledger_id = 'L'")).toContain('COVERING INDEX idx_ledger_account_balance');
  });

  it('adds a column an old table lacks, and old rows read its default', async () => {
    signIn('OLD1');
    const f = file('OLD1');
    const items = tableDefinition('restro_vch_items')!;
    const old = { ...items, columns: items.columns.filter((c) => c.name !== 'unit_scale') };
    await f.execute(createTableSql(old));
    await f.execute("INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, is_active) VALUES ('L1', 'OLD1', 'M1', 'O', 'I1', 'Y')");

    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const columns = await f.select('PRAGMA table_info(restro_vch_items)');
    expect(columns.length).toBe(47);
    expect(columns[46]).toMatchObject({ name: 'unit_scale', type: 'INTEGER', notnull: 0, dflt_value: '0' });
    expect(await f.select('SELECT unit_scale FROM restro_vch_items')).toEqual([{ unit_scale: 0 }]);
  });

  it('leaves the version alone when a step fails, answers the error, and runs again next time', async () => {
    signIn('HALF1');
    const f = file('HALF1');
    // A view squatting on a table's name makes that table's column check fail mid-way.
    await f.execute('CREATE VIEW restro_tables AS SELECT 1 AS id');
    const failed = await ensureCompanySchema();
    expect(failed.ok).toBe(false);
    expect(failed.ok ? '' : failed.error).toContain('restro_tables');
    expect(await version(f)).toBe(0);
    expect(await names(f, 'view')).toEqual(['restro_tables']);
    expect((await names(f, 'table')).length).toBeLessThan(18);

    await f.execute('DROP VIEW restro_tables');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    expect(await version(f)).toBe(SCHEMA_VERSION);
    expect((await names(f, 'table')).length).toBe(18);
    expect((await f.select('SELECT count(*) AS n FROM app_ledger_master'))[0].n).toBe(20);
  });

  it('reports a seed row that could not be stored and tries it again next time', async () => {
    signIn('SEED1');
    const f = file('SEED1');
    const ledgers = tableDefinition('app_ledger_master')!;
    await f.execute(createTableSql(ledgers));
    await f.execute(`CREATE TRIGGER refuse_gst BEFORE INSERT ON app_ledger_master WHEN NEW.id = '${DefaultLedgerIds.GST}' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    const failed = await ensureCompanySchema();
    expect(failed).toEqual({ ok: false, error: expect.stringContaining('GST') });
    expect(await version(f)).toBe(0);
    expect((await f.select('SELECT count(*) AS n FROM app_ledger_master'))[0].n).toBe(19);

    await f.execute('DROP TRIGGER refuse_gst');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    expect((await f.select('SELECT count(*) AS n FROM app_ledger_master'))[0].n).toBe(20);
  });

  it('refuses to run without a signed-in company', async () => {
    expect(await ensureCompanySchema()).toEqual({ ok: false, error: 'No company is signed in.' });
  });
});

describe('views', () => {
  let f: File;

  beforeAll(async () => {
    installMemoryStorage();
    signIn('VIEWS');
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    f = file('VIEWS');
    const c = 'VIEWS';
    await f.execute(`INSERT INTO restro_inventory_master (id, cid, item_type, item_code, item_name, group_id, cat_id, is_active) VALUES
      ('ITEM1', '${c}', 0, 'C1', 'PANEER TIKKA', 'G1', 'K1', 'Y'), ('ITEM2', '${c}', 0, 'C2', 'OLD DISH', 'G1', 'K1', 'N')`);
    await f.execute(`INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, group_id, cat_id, variant_group, variant_name, is_active) VALUES
      ('P1', '${c}', 'ITEM1', 'C1', 'PANEER TIKKA (PRICE ROW)', 'G1', 'K1', '1', 'PRIMARY', 'Y'),
      ('P2', '${c}', 'ITEM1', 'C1', 'PANEER TIKKA HALF', 'G1', 'K1', 'V', 'HALF', 'N'),
      ('P3', '${c}', 'ITEM2', 'C2', 'OLD DISH', 'G1', 'K1', '1', 'PRIMARY', 'Y')`);
  });

  it('lists only live price rows of live menu items', async () => {
    expect(await f.select('SELECT id, item_name FROM view_inventory_master')).toEqual([{ id: 'P1', item_name: 'PANEER TIKKA' }]);
  });

  it('drops a ticket line whose price row is unknown', async () => {
    await f.execute("INSERT INTO restro_kot_master (id, cid, kot_sl_no, table_id, table_name, is_active) VALUES ('K1', 'VIEWS', 7, 'T1', 'T-1', 'Y')");
    await f.execute(`INSERT INTO restro_kot_items (id, kot_master_id, table_id, table_name, item_id, price_id, item_name, cid, is_active) VALUES
      ('KL1', 'K1', 'T1', 'T-1', 'ITEM1', 'P1', 'Paneer tikka, less spicy', 'VIEWS', 'Y'),
      ('KL2', 'K1', 'T1', 'T-1', 'ITEM9', 'NO-SUCH-ROW', 'Ghost', 'VIEWS', 'Y')`);
    expect(await f.select('SELECT id, item_descr, item_name, kot_sl_no, table_name FROM view_kot_items')).toEqual([
      { id: 'KL1', item_descr: 'Paneer tikka, less spicy', item_name: 'PANEER TIKKA (PRICE ROW)', kot_sl_no: 7, table_name: 'T-1' },
    ]);
  });

  it('keeps a ticket on a hidden table, which the table view leaves out', async () => {
    await f.execute("INSERT INTO restro_tables (id, cid, table_name, table_type, status, is_active) VALUES ('T9', 'VIEWS', 'TAKE-AWAY', 'TAKE-AWAY', 0, 'H'), ('T8', 'VIEWS', 'T-8', 'AC', 0, 'Y')");
    await f.execute("INSERT INTO restro_kot_master (id, cid, kot_sl_no, table_id, table_name, is_active) VALUES ('K2', 'VIEWS', 8, 'T9', 'TAKE-AWAY', 'Y')");
    expect(await f.select("SELECT id, table_type FROM view_kot_master WHERE id = 'K2'")).toEqual([{ id: 'K2', table_type: 'TAKE-AWAY' }]);
    expect(await f.select('SELECT id FROM view_restro_table')).toEqual([{ id: 'T8' }]);
  });

  it('keeps a voucher line whose price row is unknown, with nulls for it', async () => {
    await f.execute(`INSERT INTO restro_vch_master (id, cid, vch_group, io_type, ledger_id, is_active) VALUES ('V1', 'VIEWS', 1, 'O', '${DefaultLedgerIds.CUSTOMER}', 'Y')`);
    await f.execute(`INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, is_active) VALUES
      ('VL1', 'VIEWS', 'V1', 'X', 'ITEM9', 'NO-SUCH-ROW', 'Loose item', 'Y')`);
    expect(await f.select('SELECT id, item_descr, io_type, item_code, item_name, closing_stock, ledger_name FROM view_vch_items')).toEqual([
      { id: 'VL1', item_descr: 'Loose item', io_type: 'O', item_code: null, item_name: null, closing_stock: null, ledger_name: 'WALK-IN-CUSTOMER' },
    ]);
  });

  it('counts an inactive posting in the ledger balance but not in the statement', async () => {
    const bank = DefaultLedgerIds.BANK;
    await f.execute(`INSERT INTO app_ledger_account (id, cid, ledger_id, debit, credit, is_active) VALUES
      ('A1', 'VIEWS', '${bank}', 1000, 0, 'Y'), ('A2', 'VIEWS', '${bank}', 500, 0, 'N'), ('A3', 'VIEWS', '${bank}', 0, 200, 'Y')`);
    expect(await f.select('SELECT balance FROM view_ledger_list WHERE id = ?', [bank])).toEqual([{ balance: 1300 }]);
    expect(await f.select('SELECT id, ledger_name FROM view_ledger_statement WHERE ledger_id = ? ORDER BY id', [bank])).toEqual([
      { id: 'A1', ledger_name: 'BANK' },
      { id: 'A3', ledger_name: 'BANK' },
    ]);
    expect(await f.select('SELECT balance FROM view_ledger_list WHERE id = ?', [DefaultLedgerIds.CASH])).toEqual([{ balance: 0 }]);
  });
});
