// The row writers pages use. Each is one job of the write queue and ONE call
// to the host, which runs its statements as one transaction, so no
// transaction is ever left open between calls. They never raise an error to
// a page: they answer the rows affected, 0 on any failure, and log the failure.

import { NO_DATABASE, openDirect } from './connection';
import type { DbRecord } from './records';
import type { Statement } from './statementBuilder';
import { insertStatement, insertWhenNothingChanged, updateStatement, upsertParts } from './writeSteps';
import { writeQueue } from './writeQueue';

const sent = (s: Statement) => ({ query: s.query, values: s.params });

async function insertNow(tableName: string, record: unknown): Promise<number> {
  const db = await openDirect();
  if (!db) return 0;
  try {
    const [[rows]] = (await db.batch([sent(insertStatement(tableName, record))])) as [number, number][];
    return rows;
  } catch (error) {
    console.error({ err: 'Error in creating data', table: tableName, cols: record, error });
    return 0;
  }
}

async function updateNow(tableName: string, values: unknown, filter: unknown): Promise<number> {
  try {
    const statement = updateStatement(tableName, values, filter);
    const db = await openDirect();
    if (!db) throw new Error(NO_DATABASE);
    const [[rows]] = (await db.batch([sent(statement)])) as [number, number][];
    return rows;
  } catch (e) {
    console.error({ e });
    return 0;
  }
}

/** Inserts the record's column fields; 1 for a stored row. */
export function insertRow(tableName: string, record: DbRecord | unknown): Promise<number> {
  return writeQueue.run(() => insertNow(tableName, record));
}

/** Sets `values` on the rows matching every field of `filter`. */
export function updateRows(tableName: string, values: DbRecord | unknown, filter: DbRecord | unknown): Promise<number> {
  return writeQueue.run(() => updateNow(tableName, values, filter));
}

/**
 * Updates the row of the record's `id` with every other field, or inserts
 * the record whole when no row matched: both statements in one call, the
 * INSERT storing its row only when the UPDATE matched none.
 */
export function upsertRow(tableName: string, record: DbRecord | unknown): Promise<number> {
  return writeQueue.run(async () => {
    let parts: ReturnType<typeof upsertParts>;
    let update: Statement;
    try {
      parts = upsertParts(record);
    } catch (e) {
      console.error({ e });
      return 0;
    }
    try {
      update = updateStatement(tableName, parts.values, { id: parts.id });
    } catch (e) {
      // Nothing to update by: the record goes in whole, as when no row matched.
      console.error({ e });
      console.log({ tblName: 0 });
      return insertNow(tableName, parts.whole);
    }
    let insert: Statement;
    try {
      insert = insertWhenNothingChanged(insertStatement(tableName, parts.whole));
    } catch (error) {
      console.error({ err: 'Error in creating data', table: tableName, cols: parts.whole, error });
      return 0;
    }
    const db = await openDirect();
    if (!db) return 0;
    try {
      const [[updated], [inserted]] = (await db.batch([sent(update), sent(insert)])) as [number, number][];
      console.log({ tblName: updated });
      return updated > 0 ? updated : inserted;
    } catch (error) {
      console.error({ err: 'Error in creating data', table: tableName, cols: parts.whole, error });
      return 0;
    }
  });
}
