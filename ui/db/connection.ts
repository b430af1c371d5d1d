// The company's database file as the SQL service knows it: its connection
// string and a handle that sends statements straight to the service.
//
// A file is loaded once per company and session: the answered connection
// string is kept per connection string. When the service says the file is
// not loaded (someone closed it), the handle loads it again and sends the
// statement once more; a statement refused that way never ran.

import { InvokeError } from '../platform/invoke';
import { rememberedCall } from '../platform/remembered';
import { sqlBatch, sqlClose, sqlExecute, sqlLoad, sqlSelect, type BatchAnswer, type BatchStatement, type SqlValue } from '../platform/sql';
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
  /** The statements as one transaction in one call (see `sqlBatch`). */
  batch(statements: readonly BatchStatement[]): Promise<BatchAnswer[]>;
}

export const NO_DATABASE = 'the company database is not open';

export function cleanCompanyId(companyId: string): string {
  return companyId.replace(/[^A-Za-z0-9_-]/g, '');
}

/** "sqlite:" + the company id without characters outside A–Z, a–z, 0–9, "_" and "-" + ".db". */
export function connectionString(companyId: string): string {
  return `sqlite:${cleanCompanyId(companyId)}.db`;
}

/** Loads under way or done, by connection string. */
const loaded = new Map<string, Promise<string>>();

function load(db: string): Promise<string> {
  return rememberedCall(loaded, db, () => sqlLoad(db));
}

/** Forgets every load, so the next statement of each company loads its file again. */
export function forgetLoadedDatabases(): void {
  loaded.clear();
}

/** Closes every open company file in the service and forgets the loads. */
export async function closeCompanyDatabases(): Promise<void> {
  loaded.clear();
  await sqlClose();
}

function notLoaded(error: unknown, path: string): boolean {
  return error instanceof InvokeError && error.message === `database ${path} not loaded`;
}

/** A handle on a loaded file; `db` is the connection string it was loaded with. */
function directHandle(db: string, path: string): DatabaseHandle {
  let current = path;
  const send = async <T>(call: (path: string) => Promise<T>): Promise<T> => {
    const tried = current;
    try {
      return await call(tried);
    } catch (error) {
      if (!notLoaded(error, tried)) throw error;
      loaded.delete(db);
      current = await load(db);
      return call(current);
    }
  };
  return {
    get path() {
      return current;
    },
    async execute(query, values = []) {
      const [rowsAffected, lastInsertId] = await send((p) => sqlExecute(p, query, values));
      return { rowsAffected, lastInsertId };
    },
    select<Row = DbRow>(query: string, values: readonly SqlValue[] = []) {
      return send((p) => sqlSelect<Row>(p, query, values));
    },
    batch(statements) {
      return send((p) => sqlBatch(p, statements));
    },
  };
}

/**
 * The signed-in company's file (the id is read afresh every time) as a
 * direct handle, or null when there is no company (an id that is not text,
 * or nothing left after cleaning: no two companies may share "sqlite:.db")
 * or the service refuses the load.
 */
export async function openDirect(): Promise<DatabaseHandle | null> {
  const companyId: unknown = currentCompanyId();
  if (typeof companyId !== 'string' || cleanCompanyId(companyId) === '') return null;
  const db = connectionString(companyId);
  try {
    return directHandle(db, await load(db));
  } catch {
    return null;
  }
}
