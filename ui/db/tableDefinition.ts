// How a table of the company database is described: the stored file is an
// external format, so names, order, types, NOT NULL and defaults are exact.

export type ColumnType = 'TEXT' | 'INTEGER' | 'REAL';

export interface ColumnDefinition {
  name: string;
  type: ColumnType;
  /** False makes the column NOT NULL. */
  nullable: boolean;
  /** The DEFAULT clause's value as SQL text: "'Y'" for text, "0" for a number. */
  default?: string;
}

export interface TableDefinition {
  tableName: string;
  columns: ColumnDefinition[];
  /** The key's columns in order; CREATE TABLE ends with PRIMARY KEY (...) of them. */
  primaryKey: string[];
}
