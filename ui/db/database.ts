// The database handle for pages that send statements of their own (stock
// reconciliation's reads, the backup's checkpoint).

import { openDirect, type DatabaseHandle } from './connection';
import { writeQueue } from './writeQueue';

export { cleanCompanyId, connectionString, type DatabaseHandle, type DbRow, type ExecuteResult } from './connection';

/**
 * The signed-in company's database, or null. Its `execute` and `batch` wait
 * their turn in the write queue, so they never land between another unit's
 * reads and its writes; inside a unit of work use the unit's own operations.
 */
export async function openCompanyDb(): Promise<DatabaseHandle | null> {
  const direct = await openDirect();
  if (!direct) return null;
  return {
    path: direct.path,
    execute: (query, values) => writeQueue.run(() => direct.execute(query, values)),
    select: (query, values) => direct.select(query, values),
    batch: (statements) => writeQueue.run(() => direct.batch(statements)),
  };
}
