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
// Inside a unit of work of another writer: markKotsInvoicedIn(tx, tickets, voucher, table).

import { TableNames, changeStamp, logged, rowsWritten, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { KotStatus, TableStatus } from './codes';
import type { KotHeader, TableRecord } from './records';
import { refreshTableIn, takeTotals } from './tables';

type TableRef = Partial<TableRecord> & Pick<TableRecord, 'id'>;

/** Moves the header and every line of one ticket. */
function moveTicketIn(tx: UnitOfWork, kotId: string, change: Record<string, unknown>): WriteResult[] {
  return [
    tx.updateRows(TableNames.RESTRO_KOT_ITEMS, change, { kot_master_id: kotId }),
    tx.updateRows(TableNames.RESTRO_KOT_MASTER, change, { id: kotId }, { mustChange: `the ticket ${kotId}` }),
  ];
}

export async function moveKotToTable(ticket: Pick<KotHeader, 'id'>, source: TableRef, target: TableRef): Promise<number> {
  try {
    const { moved, from, to } = await unitOfWork((tx) => {
      const change = { table_id: target.id, table_name: target.table_name, ...changeStamp() };
      return { moved: moveTicketIn(tx, ticket.id, change), from: refreshTableIn(tx, source), to: refreshTableIn(tx, target) };
    });
    takeTotals(source, from);
    takeTotals(target, to);
    return rowsWritten(...moved);
  } catch (error) {
    logged('moving a ticket', error);
    return 0;
  }
}

const PENDING_TICKETS = `SELECT id FROM ${TableNames.RESTRO_KOT_MASTER} WHERE table_id = ? and kot_status < ? and is_active = ?`;

export async function moveTableKots(source: TableRef, target: TableRef): Promise<number> {
  try {
    const { moved, from, to } = await unitOfWork(async (tx) => {
      const tickets = await tx.select<{ id: string }>(PENDING_TICKETS, [source.id, KotStatus.INVOICED, 'Y']);
      const change = { table_id: target.id, table_name: target.table_name };
      const moved = tickets.flatMap((ticket) => moveTicketIn(tx, ticket.id, change));
      const to = refreshTableIn(tx, target);
      const from = refreshTableIn(tx, source);
      return { moved, from, to };
    });
    takeTotals(source, from);
    takeTotals(target, to);
    return rowsWritten(...moved, to.write, from.write);
  } catch (error) {
    logged('moving the tickets of a table', error);
    return 0;
  }
}

/**
 * The marking of markKotsInvoiced, queued in the caller's unit (ticket
 * invoicing writes it with the voucher). With `pendingOnly` a ticket is
 * marked only while it is still pending, so one invoiced meanwhile fails the
 * unit instead of being billed twice.
 */
export function markKotsInvoicedIn(
  tx: UnitOfWork,
  tickets: readonly Pick<KotHeader, 'id'>[],
  voucher: { id: string; vch_no?: unknown },
  table: TableRef,
  pendingOnly = false,
): WriteResult[] {
  const stamp = changeStamp();
  const writes: WriteResult[] = [];
  for (const ticket of tickets) {
    const filter = pendingOnly ? { id: ticket.id, kot_status: KotStatus.CREATED, is_active: 'Y' } : { id: ticket.id };
    writes.push(
      tx.updateRows(
        TableNames.RESTRO_KOT_MASTER,
        { kot_status: KotStatus.INVOICED, invoice_id: voucher.id, invoice_no: voucher.vch_no ?? '', ...stamp },
        filter,
        { mustChange: `the ticket ${ticket.id}` },
      ),
      tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { is_billed: 'Y', ...stamp }, { kot_master_id: ticket.id }),
    );
  }
  writes.push(
    tx.updateRows(TableNames.RESTRO_TABLES, { status: TableStatus.INVOICED, invoice_id: voucher.id }, { id: table.id }, { mustChange: `the dining table ${table.id}` }),
  );
  return writes;
}

export async function markKotsInvoiced(
  tickets: readonly Pick<KotHeader, 'id'>[],
  voucher: { id: string; vch_no?: unknown },
  table: TableRef,
): Promise<number> {
  try {
    return rowsWritten(...(await unitOfWork((tx) => markKotsInvoicedIn(tx, tickets, voucher, table))));
  } catch (error) {
    logged('marking tickets invoiced', error);
    return 0;
  }
}
