// Moving tickets between tables and marking them invoiced. Each writer runs
// as one unit of work: it commits whole or changes nothing and answers 0.
// A ticket's header and all its lines always move together.
//
//   moveKotToTable(ticket, source, target)
//       one ticket to another table; both tables refreshed; line + header rows
//   moveTableKots(source, target)
//       every pending ticket of the source to the target (change and merge table);
//       both tables refreshed; all rows written, the two refreshes included, so a move
//       between two existing tables answers at least 2
//   markKotsInvoiced(tickets, voucher, table)
//       tickets get status 10 and the voucher's id and number, their lines is_billed "Y";
//       the table status 2 and the voucher's id (curr_value stays); rows written

import { TableNames, unitOfWork, type UnitOfWork } from '../db';
import { KotStatus, TableStatus } from './codes';
import { changeStamp, type KotHeader, type TableRecord } from './records';
import { refreshTableIn, takeTotals } from './tables';
import { logged, one } from './writerSteps';

type TableRef = Partial<TableRecord> & Pick<TableRecord, 'id'>;

/** Moves the header and every line of one ticket; answers the rows written. */
async function moveTicketIn(tx: UnitOfWork, kotId: string, change: Record<string, unknown>): Promise<number> {
  const lines = await tx.updateRows(TableNames.RESTRO_KOT_ITEMS, change, { kot_master_id: kotId });
  const header = await one(tx.updateRows(TableNames.RESTRO_KOT_MASTER, change, { id: kotId }), `the ticket ${kotId}`);
  return lines + header;
}

export async function moveKotToTable(ticket: Pick<KotHeader, 'id'>, source: TableRef, target: TableRef): Promise<number> {
  try {
    const { rows, from, to } = await unitOfWork(async (tx) => {
      const change = { table_id: target.id, table_name: target.table_name, ...changeStamp() };
      const moved = await moveTicketIn(tx, ticket.id, change);
      const from = await refreshTableIn(tx, source);
      const to = await refreshTableIn(tx, target);
      return { rows: moved, from: from.table, to: to.table };
    });
    takeTotals(source, from);
    takeTotals(target, to);
    return rows;
  } catch (error) {
    logged('moving a ticket', error);
    return 0;
  }
}

const PENDING_TICKETS = `SELECT id FROM ${TableNames.RESTRO_KOT_MASTER} WHERE table_id = ? and kot_status < ? and is_active = ?`;

export async function moveTableKots(source: TableRef, target: TableRef): Promise<number> {
  try {
    const { rows, from, to } = await unitOfWork(async (tx) => {
      const tickets = await tx.select<{ id: string }>(PENDING_TICKETS, [source.id, KotStatus.INVOICED, 'Y']);
      const change = { table_id: target.id, table_name: target.table_name };
      let written = 0;
      for (const ticket of tickets) written += await moveTicketIn(tx, ticket.id, change);
      const to = await refreshTableIn(tx, target);
      const from = await refreshTableIn(tx, source);
      return { rows: written + to.rows + from.rows, from: from.table, to: to.table };
    });
    takeTotals(source, from);
    takeTotals(target, to);
    return rows;
  } catch (error) {
    logged('moving the tickets of a table', error);
    return 0;
  }
}

export async function markKotsInvoiced(
  tickets: readonly Pick<KotHeader, 'id'>[],
  voucher: { id: string; vch_no?: unknown },
  table: TableRef,
): Promise<number> {
  try {
    return await unitOfWork(async (tx) => {
      const stamp = changeStamp();
      let written = 0;
      for (const ticket of tickets) {
        written += await one(
          tx.updateRows(
            TableNames.RESTRO_KOT_MASTER,
            { kot_status: KotStatus.INVOICED, invoice_id: voucher.id, invoice_no: voucher.vch_no ?? '', ...stamp },
            { id: ticket.id },
          ),
          `the ticket ${ticket.id}`,
        );
        written += await tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { is_billed: 'Y', ...stamp }, { kot_master_id: ticket.id });
      }
      written += await one(
        tx.updateRows(TableNames.RESTRO_TABLES, { status: TableStatus.INVOICED, invoice_id: voucher.id }, { id: table.id }),
        `the dining table ${table.id}`,
      );
      return written;
    });
  } catch (error) {
    logged('marking tickets invoiced', error);
    return 0;
  }
}
