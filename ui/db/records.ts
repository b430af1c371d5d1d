// Records are plain maps from column name to value. The table definitions
// are the one list of a table's columns; these helpers read them, by
// definition or by table name.

import type { ColumnDefinition, TableDefinition } from './tableDefinition';
import { tableDefinition } from './tables';

export type DbRecord = Record<string, unknown>;
/** What a stored field holds: text, a number or null. */
export type DbValue = string | number | null;
export type TableRef = TableDefinition | string;

export function isRecord(value: unknown): value is DbRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function resolveDefinition(ref: TableRef | null | undefined): TableDefinition | undefined {
  if (typeof ref === 'string') return tableDefinition(ref);
  return ref ?? undefined;
}

function blankValue(column: ColumnDefinition): DbValue {
  if (column.default !== undefined) return column.default.replace(/^'/, '').replace(/'$/, '');
  if (column.type === 'TEXT') return '';
  if (column.type === 'INTEGER') return 0;
  return null;
}

/**
 * One field per column, in column order: the column's default without its
 * quotes ("'Y'" gives "Y", "0" the text "0"); else "" for TEXT, 0 for
 * INTEGER and null for REAL. An unknown table gives an empty record.
 */
export function blankRecord(definition: TableRef): Record<string, DbValue> {
  const columns = resolveDefinition(definition)?.columns ?? [];
  const record: Record<string, DbValue> = {};
  for (const column of columns) record[column.name] = blankValue(column);
  return record;
}

/** The fields of `record` that are columns of the definition, in the record's order. */
export function pickColumns(record: unknown, definition: TableRef | null | undefined): DbRecord {
  const columns = resolveDefinition(definition)?.columns;
  if (!isRecord(record) || !Array.isArray(columns)) return {};
  const known = new Set(columns.map((c) => c.name));
  const picked: DbRecord = {};
  for (const [field, value] of Object.entries(record)) if (known.has(field)) picked[field] = value;
  return picked;
}

/** The fields of `record` that are not columns of the table (all of them for an unknown table). */
export function unknownFields(record: DbRecord, definition: TableRef): string[] {
  const columns = resolveDefinition(definition)?.columns ?? [];
  const known = new Set(columns.map((c) => c.name));
  return Object.keys(record).filter((field) => !known.has(field));
}
