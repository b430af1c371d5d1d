// The company's database file as the SQL service knows it: its connection
// string and a handle that sends statements straight to the service.

import { sqlExecute, sqlLoad, sqlSelect, type SqlValue } from '../platform/sql';
import { currentCompanyId } from '../session/storage';

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

export type DbRow = Record<string, unknown>;

/** Holds only the connection string; the service keeps the connection. */
export interface DatabaseHandle {
  readonly path: string;
  execute(query: string, values?: readonly SqlValue[]): Promise<ExecuteResult>;
  select<Row = DbRow>(query: string, values?: readonly SqlValue[]): Promise<Row[]>;
}

export const NO_DATABASE = 'the company database is not open';

export function cleanCompanyId(companyId: string): string {
  return companyId.replace(/[^A-Za-z0-9_-]/g, '');
}

/** "sqlite:" + the company id without characters outside A–Z, a–z, 0–9, "_" and "-" + ".db". */
export function connectionString(companyId: string): string {
  return `sqlite:${cleanCompanyId(companyId)}.db`;
}

export function directHandle(path: string): DatabaseHandle {
  return {
    path,
    async execute(query, values = []) {
      const [rowsAffected, lastInsertId] = await sqlExecute(path, query, values);
      return { rowsAffected, lastInsertId };
    },
    select<Row = DbRow>(query: string, values: readonly SqlValue[] = []) {
      return sqlSelect<Row>(path, query, values);
    },
  };
}

/**
 * Loads the signed-in company's file (the id is read afresh every time) and
 * answers a direct handle, or null when there is no company (an id that is
 * not text, or nothing left after cleaning: no two companies may share
 * "sqlite:.db") or the service refuses the load.
 */
export async function openDirect(): Promise<DatabaseHandle | null> {
  const companyId: unknown = currentCompanyId();
  if (typeof companyId !== 'string' || cleanCompanyId(companyId) === '') return null;
  try {
    return directHandle(await sqlLoad(connectionString(companyId)));
  } catch {
    return null;
  }
}
