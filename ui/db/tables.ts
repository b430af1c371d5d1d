// The tables of the company database.
import type { TableDefinition } from './tableDefinition';

export const TABLES: TableDefinition[] = [];

export function tableDefinition(name: string): TableDefinition | undefined {
  return TABLES.find((t) => t.name === name);
}
