// Deleting a voucher takes back everything it wrote, in ONE unit of work:
// it commits whole or changes nothing. Everything is read as stored inside
// the unit, never from a page's copies. In writing order:
//   1. each live line: its stock move reversed from the line as stored, then
//      the line zeroed (prices 0, recalculated) and marked "N";
//   2. its eight posting rows voided (debit, credit and balance 0, "N"), so
//      every ledger balance is as before the voucher; for a sale, its
//      receipts withdrawn the same way (ui/vouchers' withdrawSalesReceiptsIn);
//   3. for a sale, the tickets billed on it back to pending and their table
//      refreshed (ui/kot's reopenInvoiceKotsIn);
//   4. the header marked "N", last.
// Rows it never wrote (a bill never settled, a voucher group that does not
// post) are no failure; a missing or already deleted header is. A deleted
// voucher's serial is free again for the next voucher of its series. One
// voucher of a production pair is deleted alone: the other stays live.
//
//   deleteVoucher(header)  answers 1 (the header rows changed) after the commit; rejects
//                          with the reason, nothing written, when the unit fails

import { TableNames, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { reopenInvoiceKotsIn } from '../kot/invoiceReopen';
import { voidPostingRowsIn } from '../accounts/ledgerPosting';
import { LIVE, text, type VoucherLineRecord, type VoucherMaster } from './records';
import { withdrawSalesReceiptsIn } from './salesReceipts';
import { reverseStockLineIn } from './stockMoves';
import { VoucherLine } from './voucherLine';
import { postingIdsOf } from './voucherPostings';
import { softDeleteVoucherMasterIn, updateVoucherLineIn, VoucherTexts } from './voucherStore';
import { VoucherGroups } from '../accounts/voucherTypes';

export const DeleteVoucherTexts = {
  NOT_FOUND: 'This voucher could not be found.',
  DELETED: VoucherTexts.DELETED,
} as const;

/** A removed line as it is written back: no prices, its amounts recalculated, "N". */
function zeroedLine(line: VoucherLineRecord, header: VoucherMaster): VoucherLineRecord {
  const zeroed = new VoucherLine({ ...line }, header).setPrice(0, 0, 0).calculate().getItem();
  return { ...zeroed, is_active: 'N' };
}

async function deleteVoucherIn(tx: UnitOfWork, id: string): Promise<WriteResult> {
  const [header] = await tx.select<VoucherMaster>(`SELECT * FROM ${TableNames.RESTRO_VCH_MASTER} WHERE id = ?`, [id]);
  if (!header) throw new Error(DeleteVoucherTexts.NOT_FOUND);
  if (header.is_active !== LIVE) throw new Error(DeleteVoucherTexts.DELETED);
  const lines = await tx.select<VoucherLineRecord>(`SELECT * FROM ${TableNames.RESTRO_VCH_ITEMS} WHERE master_id = ? AND is_active = ? ORDER BY rowid`, [id, LIVE]);
  const sale = Number(header.vch_group) === VoucherGroups.SALES;

  for (const line of lines) {
    reverseStockLineIn(tx, header, line);
    updateVoucherLineIn(tx, zeroedLine(line, header));
  }
  voidPostingRowsIn(tx, postingIdsOf(header));
  if (sale) {
    withdrawSalesReceiptsIn(tx, header);
    await reopenInvoiceKotsIn(tx, id);
  }
  return softDeleteVoucherMasterIn(tx, header).write;
}

export async function deleteVoucher(header: Pick<VoucherMaster, 'id'>): Promise<number> {
  const id = text(header.id);
  if (id === '') throw new Error(DeleteVoucherTexts.NOT_FOUND);
  const write = await unitOfWork((tx) => deleteVoucherIn(tx, id));
  return write.rowsAffected;
}
