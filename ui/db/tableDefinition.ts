// How a table of the company database is described: the stored file is an
// external format, so names, order, types, NOT NULL and defaults are exact.

export type ColumnType = 'TEXT' | 'INTEGER' | 'REAL' | 'BLOB' | 'NUMERIC';

export interface ColumnDefinition {
  name: string;
  type: ColumnType;
  notNull?: boolean;
  /** The DEFAULT clause's value as SQL text (e.g. "'Y'", "0"), if any. */
  defaultSql?: string;
  /** The value a blank record gets for this column. */
  defaultValue?: string | number | null;
  primaryKey?: boolean;
}

export interface TableDefinition {
  name: string;
  columns: ColumnDefinition[];
  /** Extra table constraints (composite keys), as SQL text. */
  constraints?: string[];
  /** The key's columns in order; CREATE TABLE ends with PRIMARY KEY (...) of them. */
  primaryKey?: string[];
}
