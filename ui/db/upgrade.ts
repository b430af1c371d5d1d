// Brings the signed-in company's database up to the current schema: tables
// and their missing columns, the views (dropped and made again) and the seed
// rows. The schema version lives in the company file itself (SQLite's
// user_version), so every company on an installation is upgraded on its own,
// and it is written only after every step succeeded, so an upgrade that
// failed part-way is simply run again next time. Every step may run any
// number of times.
import { currentCompanyId } from '../session/storage';
import { openCompanyDb, type DatabaseHandle } from './database';
import { errorText } from './errorText';
import { ViewNames } from './names';
import { seedDefaults } from './seeds';
import { addColumnSql, createTableSql } from './ddl';
import { execSql } from './statements';
import type { ColumnDefinition, TableDefinition } from './tableDefinition';
import { INDEXES } from './indexes';
import { TABLES } from './tables';
import { VIEW_STATEMENTS } from './views';

export const SCHEMA_VERSION = 20270104;

export type SchemaCheck = { ok: true } | { ok: false; error: string };

async function openOrFail(): Promise<DatabaseHandle> {
  const db = await openCompanyDb();
  if (!db) throw new Error('The company database could not be opened.');
  return db;
}

/** The schema version recorded in the company file (0 for a new file). */
export async function storedSchemaVersion(db: DatabaseHandle): Promise<number> {
  const rows = await db.select<{ user_version?: unknown }>('PRAGMA user_version', []);
  const value = Number(rows[0]?.user_version ?? 0);
  return Number.isFinite(value) ? value : 0;
}

/** True when the company file holds an older schema than this version of the program. */
export async function needsSchemaUpgrade(): Promise<boolean> {
  return (await storedSchemaVersion(await openOrFail())) < SCHEMA_VERSION;
}

/** Creates the table where missing, then adds its missing columns; answers the CREATE text. */
export async function createTable(definition: TableDefinition): Promise<string> {
  const query = createTableSql(definition);
  console.log(definition.tableName, definition.columns.map((c) => c.name), definition.primaryKey);
  console.log('Executing Query:', query);
  console.log(await execSql(query));
  await addMissingColumns(definition.tableName, definition.columns);
  return query;
}

/**
 * Adds, at the end of the table, each declared column the file lacks,
 * nullable and with its default. Failures pass to the caller: a table that
 * cannot be checked must stop the upgrade.
 */
export async function addMissingColumns(tableName: string, columns: readonly ColumnDefinition[]): Promise<void> {
  // Names reach the SQL text, so only the tables of the definitions are taken.
  if (!TABLES.some((t) => t.tableName === tableName)) throw new Error(`${tableName} is not a table of the company database`);
  const db = await openOrFail();
  const rows = await db.select<{ name?: unknown }>(`PRAGMA table_info(${tableName})`, []);
  const present = new Set(rows.map((r) => String(r.name)));
  if (present.size === 0) throw new Error(`The table ${tableName} could not be created.`);
  for (const column of columns) {
    if (present.has(column.name)) continue;
    const query = addColumnSql(tableName, column);
    console.log(`Migration: Adding missing column -> ${query}`);
    await db.execute(query, []);
  }
}

export async function dropView(name: string): Promise<void> {
  try {
    console.log(await execSql(`DROP VIEW IF EXISTS ${name}`));
  } catch (e) {
    console.log(e);
  }
}

export async function dropViews(viewNames: Readonly<Record<string, string>> = ViewNames): Promise<void> {
  for (const name of Object.values(viewNames)) await dropView(name);
}

export async function createAllIndexes(db: DatabaseHandle): Promise<void> {
  for (const definition of INDEXES) {
    try {
      await db.execute(definition.sql, []);
    } catch (e) {
      throw new Error(`Creating the index ${definition.name} failed: ${errorText(e)}`);
    }
  }
}

export async function createAllTables(): Promise<void> {
  for (const definition of TABLES) {
    try {
      await createTable(definition);
    } catch (e) {
      throw new Error(`Checking the table ${definition.tableName} failed: ${errorText(e)}`);
    }
  }
}

export async function createAllViews(): Promise<void> {
  for (const view of VIEW_STATEMENTS) await execSql(view.sql);
}

/** The views of the current schema that the file does not hold. */
async function missingViews(db: DatabaseHandle): Promise<string[]> {
  const rows = await db.select<{ name?: unknown }>("SELECT name FROM sqlite_master WHERE type = 'view'", []);
  const present = new Set(rows.map((r) => String(r.name)));
  return VIEW_STATEMENTS.map((v) => v.name).filter((name) => !present.has(name));
}

export interface UpgradeOptions {
  /** Run every step whatever version the file records (the database check). */
  force?: boolean;
}

async function runUpgrade(companyId: string, force: boolean): Promise<void> {
  const db = await openOrFail();
  if (!force && (await storedSchemaVersion(db)) >= SCHEMA_VERSION) return;

  await dropViews(ViewNames);
  await createAllTables();
  await createAllIndexes(db);
  await createAllViews();
  const problems: string[] = [];
  const absent = await missingViews(db);
  if (absent.length > 0) problems.push(`the views ${absent.join(', ')} could not be created`);
  problems.push(...(await seedDefaults(companyId)));
  if (problems.length > 0) throw new Error(`The company database is not complete: ${problems.join('; ')}.`);

  // Recorded last: a run that stopped anywhere above leaves the old version, so it runs again.
  await db.execute(`PRAGMA user_version = ${SCHEMA_VERSION}`, []);
}

// Runs for one company go one after another: a second caller (the start-up
// route and the check page, or an effect run twice) starts when the first has
// finished, and then finds the version current unless it forces a run.
const running = new Map<string, Promise<void>>();

/**
 * Upgrades the signed-in company's database when its file records an older
 * schema (or always, with `force`). Fails with a message when the file cannot
 * be opened, a table cannot be checked, or a view or seed row is missing
 * afterwards; the version is then left as it was.
 */
export function upgradeDatabase(options: UpgradeOptions = {}): Promise<void> {
  const companyId = currentCompanyId();
  if (typeof companyId !== 'string' || companyId === '') return Promise.reject(new Error('No company is signed in.'));
  const before = running.get(companyId) ?? Promise.resolve();
  const run = before.catch(() => undefined).then(() => runUpgrade(companyId, options.force === true));
  const settled = run.catch(() => undefined).then(() => {
    if (running.get(companyId) === settled) running.delete(companyId);
  });
  running.set(companyId, settled);
  return run;
}

/** The upgrade as an answer that never throws, for the start-up route and the check page. */
export async function ensureCompanySchema(options: UpgradeOptions = {}): Promise<SchemaCheck> {
  try {
    await upgradeDatabase(options);
    return { ok: true };
  } catch (e) {
    const error = errorText(e);
    console.log({ err: 'Error in upgradeDatabase', error });
    return { ok: false, error };
  }
}
