// The row writers pages use. Each is one job of the write queue, so it never
// overlaps another write's transaction. They never raise an error to a page:
// they answer the rows affected, 0 on any failure, and log the failure.

import { NO_DATABASE, openDirect, type DatabaseHandle } from './connection';
import type { DbRecord } from './records';
import { OWN_TRANSACTION, insertStatement, runInsert, runUpsert, updateStatement } from './writeSteps';
import { writeQueue } from './writeQueue';

async function insertNow(tableName: string, record: unknown): Promise<number> {
  const db = await openDirect();
  if (!db) return 0;
  try {
    return await runInsert(db, insertStatement(tableName, record), OWN_TRANSACTION);
  } catch (error) {
    console.error({ err: 'Error in creating data', table: tableName, cols: record, error });
    return 0;
  }
}

async function updateNow(tableName: string, values: unknown, filter: unknown): Promise<number> {
  try {
    const statement = updateStatement(tableName, values, filter);
    const db: DatabaseHandle | null = await openDirect();
    if (!db) throw new Error(NO_DATABASE);
    return (await db.execute(statement.query, statement.params)).rowsAffected;
  } catch (e) {
    console.error({ e });
    return 0;
  }
}

/** Inserts the record's column fields in a transaction of its own; 1 for a stored row. */
export function insertRow(tableName: string, record: DbRecord | unknown): Promise<number> {
  return writeQueue.run(() => insertNow(tableName, record));
}

/** Sets `values` on the rows matching every field of `filter`. */
export function updateRows(tableName: string, values: DbRecord | unknown, filter: DbRecord | unknown): Promise<number> {
  return writeQueue.run(() => updateNow(tableName, values, filter));
}

/** Updates the row of the record's `id`, or inserts the record when no row matched. */
export function upsertRow(tableName: string, record: DbRecord | unknown): Promise<number> {
  return writeQueue.run(async () => {
    try {
      return await runUpsert(
        tableName,
        record,
        (values, filter) => updateNow(tableName, values, filter),
        (copy) => insertNow(tableName, copy),
      );
    } catch (e) {
      console.error({ e });
      return 0;
    }
  });
}
