// Ticket numbering: a ticket's serial is one more than the highest serial of
// its financial year, deleted tickets included, so a deleted ticket's number
// is never given out again; each year starts again at 1.
//
//   nextKotNumber(label)      the next serial as of now (a read for display)
//   takeKotNumber(tx, label)  the serial for a ticket stored in the same unit of work

import { QueryBuilder, TableNames, type UnitOfWork } from '../db';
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
 * The serial for a ticket inserted later in the same unit of work. The unit
 * holds the write queue from this read to its commit, so no other save can
 * take the same number in between.
 */
export async function takeKotNumber(tx: UnitOfWork, label: string): Promise<number> {
  const rows = await tx.select<{ kot_sl_no: unknown }>(HIGHEST, [label]);
  return following(rows[0]);
}
