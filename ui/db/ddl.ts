// The SQL text that makes a table of a definition, or adds a column to an
// older file's table. Names come from the definitions only.
import type { ColumnDefinition, TableDefinition } from './tableDefinition';

function columnSql(column: ColumnDefinition, withNotNull: boolean): string {
  let text = `${column.name} ${column.type}`;
  if (withNotNull && !column.nullable) text += ' NOT NULL';
  if (column.default !== undefined) text += ` DEFAULT ${column.default}`;
  return text;
}

/** The CREATE TABLE statement of a definition. */
export function createTableSql(definition: TableDefinition): string {
  if (!definition || typeof definition !== 'object' || Array.isArray(definition)) throw new Error('Invalid table configuration provided');
  if (!definition.tableName || !Array.isArray(definition.columns) || definition.columns.length === 0) {
    throw new Error('Table name or columns array is missing or invalid');
  }
  const elements = definition.columns.map((c) => columnSql(c, true));
  const key = definition.primaryKey ?? [];
  if (key.length > 0) elements.push(`PRIMARY KEY (${key.join(', ')})`);
  return `CREATE TABLE IF NOT EXISTS ${definition.tableName} (${elements.join(', ')})`;
}

/** ALTER TABLE text for a column an older file lacks: nullable, with its default. */
export function addColumnSql(tableName: string, column: ColumnDefinition): string {
  return `ALTER TABLE ${tableName} ADD COLUMN ${columnSql(column, false)}`;
}
