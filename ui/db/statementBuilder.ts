// INSERT and UPDATE text for one table, built from records whose field
// names are column names.

import type { SqlValue } from '../platform/sql';
import { isRecord } from './records';

/** SQL text with one "?" per parameter, and the values in the order of the marks. */
export interface Statement {
  query: string;
  params: SqlValue[];
}

export class StatementBuilder {
  constructor(readonly tableName: string) {}

  getIQuery(record: unknown): Statement {
    if (!isRecord(record) || Object.keys(record).length === 0) throw new Error('Invalid data for INSERT query');
    const fields = Object.keys(record);
    return {
      query: `INSERT INTO ${this.tableName} (${fields.join(', ')}) VALUES (${fields.map(() => '?').join(', ')})`,
      params: Object.values(record),
    };
  }

  getUQuery(values: unknown, filter: unknown): Statement {
    if (!isRecord(values) || Object.keys(values).length === 0) throw new Error('Invalid data for UPDATE query');
    if (!isRecord(filter) || Object.keys(filter).length === 0) throw new Error('Invalid filter for UPDATE query');
    const set = Object.keys(values).map((field) => `${field} = ?`).join(', ');
    const where = Object.keys(filter).map((field) => `${field} = ?`).join(' AND ');
    return {
      query: `UPDATE ${this.tableName} SET ${set} WHERE ${where}`,
      params: [...Object.values(values), ...Object.values(filter)],
    };
  }
}
