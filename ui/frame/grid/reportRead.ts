// Report reads: one SELECT each, every value a "?" parameter. A read that
// fails throws, so a page shows its message instead of an empty report
// with zero totals that would look like a quiet period.
import type { QueryBuilder } from '../../db';
import { REPORT_UNREADABLE } from '../../db/errorText';

export { REPORT_UNREADABLE };

/** Every row of the built statement; throws when the statement fails. */
export async function reportRows<Row>(query: QueryBuilder): Promise<Row[]> {
  const rows = await query.getRows<Row>();
  if (!rows) throw new Error(REPORT_UNREADABLE);
  return rows;
}
