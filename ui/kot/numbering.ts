// Ticket numbering: a ticket's serial is one more than the highest serial of
// its financial year, deleted tickets included, so a deleted ticket's number
// is never given out again; each year starts again at 1.
//
//   nextKotNumber(label)      the next serial as of now (a read for display)
//   kotNumberSql(label)       the serial as SQL, for the header's insert in a unit of work

import { QueryBuilder, TableNames } from '../db';
import { num } from './records';

const HIGHEST = `SELECT kot_sl_no FROM ${TableNames.RESTRO_KOT_MASTER} WHERE fyear = ? ORDER BY kot_sl_no DESC LIMIT 1`;

function following(row: { kot_sl_no?: unknown } | null | undefined): number {
  return row ? num(row.kot_sl_no) + 1 : 1;
}

/** The serial the next ticket of the financial year `label` would get. Read failures pass on. */
export async function nextKotNumber(label: string): Promise<number> {
  const row = await new QueryBuilder()
    .select('kot_sl_no')
    .from(TableNames.RESTRO_KOT_MASTER)
    .where('fyear = ? ', [label])
    .orderBy('kot_sl_no DESC')
    .limit(1)
    .getRow<{ kot_sl_no: unknown }>();
  return following(row);
}

/**
 * The serial of a ticket as SQL, evaluated where the ticket's header is
 * inserted: one more than the highest serial of the year `label` stored
 * when the insert runs, in the same transaction, so no other save can take
 * the same number and the save needs no read before its writes.
 */
export function kotNumberSql(label: string): { sql: string; params: [string] } {
  return { sql: `COALESCE((${HIGHEST}), 0) + 1`, params: [label] };
}
