// Refusing one statement of a writer with a trigger, and the whole company
// file as it stands: for tests that a refused step leaves every table as it was.
import { sql, type Row } from './companyFile';

/** One statement a writer runs: its table, its kind, and which rows (an SQL condition on NEW/OLD). */
export type Step = readonly [table: string, event: 'INSERT' | 'UPDATE', when?: string];

/** Every row of every table of the current company's file, by table. */
export async function everyTable(): Promise<Record<string, Row[]>> {
  const tables = await sql("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
  const all: Record<string, Row[]> = {};
  for (const { name } of tables) all[String(name)] = await sql(`SELECT * FROM "${String(name)}"`);
  return all;
}

/** Adds a trigger refusing the step; answers the call that drops it. */
export async function refuseStep([table, event, when = '1']: Step): Promise<() => Promise<void>> {
  const name = `refuse_${table}_${event}`.toLowerCase();
  await sql(`CREATE TRIGGER ${name} BEFORE ${event} ON ${table} WHEN ${when} BEGIN SELECT RAISE(ABORT, 'refused by the test'); END`);
  return async () => {
    await sql(`DROP TRIGGER ${name}`);
  };
}
