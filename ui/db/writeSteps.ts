// The steps of each write, shared by the writers (which answer 0 on a
// failure) and the unit of work (where a failure rolls everything back).
// Every step throws on failure. Only fields that are columns of the table's
// definition reach SQL text.

import { isRecord, pickColumns, resolveDefinition, unknownFields, type DbRecord } from './records';
import { StatementBuilder, type Statement } from './statementBuilder';
import type { DatabaseHandle } from './connection';

/** How an INSERT is framed: its own transaction, or a savepoint inside a unit of work. */
export interface InsertFrame {
  begin: string;
  commit: string;
  rollback: string[];
}

export const OWN_TRANSACTION: InsertFrame = { begin: 'BEGIN', commit: 'COMMIT', rollback: ['ROLLBACK'] };

export function savepointFrame(name: string): InsertFrame {
  return { begin: `SAVEPOINT ${name}`, commit: `RELEASE ${name}`, rollback: [`ROLLBACK TO ${name}`, `RELEASE ${name}`] };
}

function knownTable(tableName: string): void {
  if (!resolveDefinition(tableName)) throw new Error(`Unknown table: ${String(tableName)}`);
}

export function insertStatement(tableName: string, record: unknown): Statement {
  knownTable(tableName);
  return new StatementBuilder(tableName).getIQuery(pickColumns(record, tableName));
}

/**
 * Values that are not columns are dropped; a filter field that is not a
 * column is refused, since dropping it would widen the update.
 */
export function updateStatement(tableName: string, values: unknown, filter: unknown): Statement {
  knownTable(tableName);
  const builder = new StatementBuilder(tableName);
  const statement = builder.getUQuery(isRecord(values) ? pickColumns(values, tableName) : values, filter);
  const strange = unknownFields(filter as DbRecord, tableName);
  if (strange.length > 0) throw new Error(`Unknown column in UPDATE filter: ${strange.join(', ')}`);
  return statement;
}

/** Runs the INSERT inside its frame; a failed INSERT or commit is rolled back, then passed on. */
export async function runInsert(db: DatabaseHandle, statement: Statement, frame: InsertFrame): Promise<number> {
  await db.execute(frame.begin, []);
  let affected: number;
  try {
    affected = (await db.execute(statement.query, statement.params)).rowsAffected;
    await db.execute(frame.commit, []);
  } catch (error) {
    // A failing rollback's error replaces the first one.
    for (const step of frame.rollback) await db.execute(step, []);
    throw error;
  }
  return affected;
}

/** The record as its JSON text gives it back: fields without a JSON form drop out. */
export function jsonCopy(record: unknown): DbRecord {
  const text = JSON.stringify(record);
  const copy: unknown = text === undefined ? undefined : JSON.parse(text);
  if (!isRecord(copy)) throw new Error('Invalid data for UPSERT');
  return copy;
}

/**
 * Updates the row of the record's `id` with every other field; when no row
 * matched, inserts the record whole.
 */
export async function runUpsert(
  tableName: string,
  record: unknown,
  update: (values: DbRecord, filter: DbRecord) => Promise<number>,
  insert: (record: DbRecord) => Promise<number>,
): Promise<number> {
  const copy = jsonCopy(record);
  const filter = { id: copy.id };
  delete copy.id;
  const count = await update(copy, filter);
  console.log({ tblName: count });
  if (count > 0) return count;
  return insert(jsonCopy(record));
}
