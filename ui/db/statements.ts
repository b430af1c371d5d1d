// The builder of INSERT and UPDATE text, and the two runners of statements
// of the caller's own text. Both runners are writes and wait their turn in
// the write queue.

import type { SqlValue } from '../platform/sql';
import { NO_DATABASE, openDirect } from './connection';
import { writeQueue } from './writeQueue';

export { StatementBuilder, type Statement } from './statementBuilder';

/** Runs `query` without parameters; rows affected, 0 on failure. */
export function execSql(query: string): Promise<number> {
  return writeQueue.run(async () => {
    try {
      const db = await openDirect();
      if (!db) throw new Error(NO_DATABASE);
      return (await db.execute(query, [])).rowsAffected;
    } catch (e) {
      console.error({ e });
      return 0;
    }
  });
}

/** Runs `query` with its parameters; rows affected, 0 on failure. */
export function runSQL(query: string, params: readonly SqlValue[] = []): Promise<number> {
  return writeQueue.run(async () => {
    try {
      const db = await openDirect();
      if (!db) throw new Error(NO_DATABASE);
      return (await db.execute(query, params)).rowsAffected;
    } catch (error) {
      console.error({ err: 'Error in runSQL', error, query, params });
      return 0;
    }
  });
}
