// Thin wrappers over the host's SQL service commands.

import { invoke } from './invoke';

/** A value bound to a "?" mark: null, text and numbers bind as such; anything else as its JSON text. */
export type SqlValue = unknown;

/** Opens (creating when missing) a database file; answers the connection string. */
export function sqlLoad(db: string): Promise<string> {
  return invoke<string>('plugin:sql|load', { db });
}

/** Runs one statement; answers [rowsAffected, lastInsertId]. */
export function sqlExecute(db: string, query: string, values: readonly SqlValue[] = []): Promise<[number, number]> {
  return invoke<[number, number]>('plugin:sql|execute', { db, query, values });
}

/** Runs one statement; answers its rows keyed by column name. */
export function sqlSelect<Row = Record<string, unknown>>(db: string, query: string, values: readonly SqlValue[] = []): Promise<Row[]> {
  return invoke<Row[]>('plugin:sql|select', { db, query, values });
}

/** One statement of a batch: its text and values; `mustChange` fails the batch unless it changed a row; `rows` answers its rows. */
export interface BatchStatement {
  query: string;
  values: readonly SqlValue[];
  mustChange?: boolean;
  rows?: boolean;
}

/** Per statement, [rowsAffected, lastInsertId], or its rows for a statement sent with `rows`. */
export type BatchAnswer = [number, number] | Record<string, unknown>[];

/**
 * Runs the statements as one transaction in one call, answering one entry per
 * statement. On any failure nothing stays written and the rejection reads
 * "statement K: message" (K counts from 0).
 */
export function sqlBatch(db: string, statements: readonly BatchStatement[]): Promise<BatchAnswer[]> {
  return invoke<BatchAnswer[]>('plugin:sql|batch', { db, statements });
}

/** Closes one database, or all of them without `db`. */
export function sqlClose(db?: string): Promise<boolean> {
  return invoke<boolean>('plugin:sql|close', db === undefined ? {} : { db });
}

/**
 * Copies a company file to `path` (outside the configuration folder, in a
 * folder that exists): read as one committed state, checked whole, then put
 * in place. Answers the path; on failure nothing is left at `path`'s folder.
 */
export function sqlBackup(db: string, path: string): Promise<string> {
  return invoke<string>('plugin:sql|backup', { db, path });
}
