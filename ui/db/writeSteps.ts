// The statements of each write, shared by the page writers (which answer 0
// on a failure) and the unit of work (where a failure rolls everything
// back). Builders throw on a bad record or filter, before anything is sent.
// Only fields that are columns of the table's definition reach SQL text.

import type { SqlValue } from '../platform/sql';
import { isRecord, pickColumns, resolveDefinition, unknownFields, type DbRecord } from './records';
import { StatementBuilder, type Statement } from './statementBuilder';

/** A column's value as an SQL expression of the program's own text, with its parameters. */
export interface SqlExpression {
  sql: string;
  params: readonly SqlValue[];
}

export function knownTable(tableName: string): void {
  if (!resolveDefinition(tableName)) throw new Error(`Unknown table: ${String(tableName)}`);
}

/**
 * `computed` columns take their value from an expression evaluated when the
 * statement runs (a serial from the rows already stored, a value of a row
 * inserted earlier in the same transaction); they replace the record's own
 * value of that column.
 */
export function insertStatement(tableName: string, record: unknown, computed: Readonly<Record<string, SqlExpression>> = {}): Statement {
  knownTable(tableName);
  const names = Object.keys(computed);
  const strange = unknownFields(Object.fromEntries(names.map((n) => [n, null])), tableName);
  if (strange.length > 0) throw new Error(`Unknown computed column in INSERT: ${strange.join(', ')}`);
  const values = pickColumns(record, tableName);
  for (const name of names) delete values[name];
  if (names.length === 0) return new StatementBuilder(tableName).getIQuery(values);
  const fields = [...Object.keys(values), ...names];
  const marks = [...Object.keys(values).map(() => '?'), ...names.map((n) => `(${computed[n].sql})`)];
  return {
    query: `INSERT INTO ${tableName} (${fields.join(', ')}) VALUES (${marks.join(', ')})`,
    params: [...Object.values(values), ...names.flatMap((n) => computed[n].params)],
  };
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
