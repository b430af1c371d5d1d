// Report reads: one SELECT each, every value a "?" parameter. A read that
// fails throws, so a page shows its message instead of an empty report
// with zero totals that would look like a quiet period.
import { openCompanyDb, type QueryBuilder } from '../../db';
import { REPORT_UNREADABLE } from '../../db/errorText';
import type { SqlValue } from '../../platform/sql';

export { REPORT_UNREADABLE };

/** Every row of the built statement; throws when the statement fails. */
export async function reportRows<Row>(query: QueryBuilder): Promise<Row[]> {
  const rows = await query.getRows<Row>();
  if (!rows) throw new Error(REPORT_UNREADABLE);
  return rows;
}

/** Every row of a statement the builder cannot assemble (a grouped subquery in FROM); throws when it fails. */
export async function reportSql<Row>(query: string, params: readonly SqlValue[]): Promise<Row[]> {
  const db = await openCompanyDb();
  if (!db) throw new Error(REPORT_UNREADABLE);
  return db.select<Row>(query, [...params]);
}
