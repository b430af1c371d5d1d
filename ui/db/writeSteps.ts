// The statements of each write, shared by the page writers (which answer 0
// on a failure) and the unit of work (where a failure rolls everything
// back). Builders throw on a bad record or filter, before anything is sent.
// Only fields that are columns of the table's definition reach SQL text.

import { isRecord, pickColumns, resolveDefinition, unknownFields, type DbRecord } from './records';
import { StatementBuilder, type Statement } from './statementBuilder';

export function knownTable(tableName: string): void {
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

/**
 * The INSERT made to store its row only when the statement run just before
 * it changed none (SQLite's changes()), so an UPDATE and this INSERT sent
 * together make an upsert in one transaction.
 */
export function insertWhenNothingChanged(insert: Statement): Statement {
  const at = insert.query.lastIndexOf(' VALUES (');
  const marks = insert.query.slice(at + ' VALUES ('.length, -1);
  return { query: `${insert.query.slice(0, at)} SELECT ${marks} WHERE changes() = 0`, params: insert.params };
}

/** The record as its JSON text gives it back: fields without a JSON form drop out. */
export function jsonCopy(record: unknown): DbRecord {
  const text = JSON.stringify(record);
  const copy: unknown = text === undefined ? undefined : JSON.parse(text);
  if (!isRecord(copy)) throw new Error('Invalid data for UPSERT');
  return copy;
}

/** An upsert's two halves: every field but `id` set on the row of that `id`, and the whole record. */
export function upsertParts(record: unknown): { id: unknown; values: DbRecord; whole: DbRecord } {
  const values = jsonCopy(record);
  const id = values.id;
  delete values.id;
  return { id, values, whole: jsonCopy(record) };
}
