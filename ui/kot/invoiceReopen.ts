// Taking an invoice's tickets back to pending when the sales voucher they
// were billed on is deleted: the undo of markKotsInvoiced.
//
//   reopenInvoiceKotsIn(tx, voucherId)
//       queued in the caller's unit: the voucher's tickets get kot_status 0 and an
//       empty invoice_id and invoice_no, their lines an empty is_billed, with the change
//       stamp; then every table they stand on (and any table whose invoice_id names the
//       voucher) is refreshed from its pending lines, its invoice_id emptied while it
//       names this voucher. Reads which tables those are first. Answers the writes and
//       the refreshes; a voucher that billed no ticket writes nothing, which is no failure.

import { TableNames, changeStamp, type UnitOfWork, type WriteResult } from '../db';
import { KotStatus } from './codes';
import { refreshTableIn, type TableRefresh } from './tables';

const KOTS = TableNames.RESTRO_KOT_MASTER;

export interface ReopenedKots {
  writes: WriteResult[];
  refreshes: TableRefresh[];
}

export async function reopenInvoiceKotsIn(tx: UnitOfWork, voucherId: string): Promise<ReopenedKots> {
  if (voucherId === '') throw new Error('a voucher without an id has no tickets to reopen');
  const tables = await tx.select<{ id: string }>(
    `SELECT id FROM ${TableNames.RESTRO_TABLES} WHERE invoice_id = ? OR id IN (SELECT table_id FROM ${KOTS} WHERE invoice_id = ?)`,
    [voucherId, voucherId],
  );
  const stamp = changeStamp();
  // The lines first, while their headers still name the voucher.
  const writes = [
    tx.runSQL(
      `UPDATE ${TableNames.RESTRO_KOT_ITEMS} SET is_billed = ?, modify_on = ?, modify_by = ?, update_on = ? WHERE kot_master_id IN (SELECT id FROM ${KOTS} WHERE invoice_id = ?)`,
      ['', stamp.modify_on, stamp.modify_by, stamp.update_on, voucherId],
    ),
    tx.updateRows(KOTS, { kot_status: KotStatus.CREATED, invoice_id: '', invoice_no: '', ...stamp }, { invoice_id: voucherId }),
  ];
  const refreshes = tables.map((table) => refreshTableIn(tx, table, { clearInvoiceOf: voucherId }));
  return { writes, refreshes };
}
