// Deleting a voucher takes back everything it wrote, in ONE unit of work:
// it commits whole or changes nothing. Everything is read as stored inside
// the unit, never from a page's copies. In writing order:
//   1. each live line: its stock move reversed from the line as stored, then
//      the line zeroed (prices 0, recalculated) and marked "N";
//   2. its eight posting rows and, for a sale, its receipts' four voided
//      (debit, credit and balance 0, "N"), so every ledger balance is as
//      before the voucher; a sale's two receipt vouchers marked "N";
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

import { TableNames, changeStamp, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { reopenInvoiceKotsIn } from '../kot/invoiceReopen';
import { voidPostingRowsIn } from '../vouchers/ledgerPosting';
import { LIVE, text, type VoucherLineRecord, type VoucherMaster } from '../vouchers/records';
import { reverseStockLineIn } from '../vouchers/stockMoves';
import { VoucherLine } from '../vouchers/voucherLine';
import { postingIdsOf } from '../vouchers/voucherPostings';
import { softDeleteVoucherMasterIn, updateVoucherLineIn, VoucherTexts } from '../vouchers/voucherStore';
import { VoucherGroups } from '../vouchers/voucherTypes';

export const DeleteVoucherTexts = {
  NOT_FOUND: 'This voucher could not be found.',
  DELETED: VoucherTexts.DELETED,
} as const;

/** The four posting rows of a sale's two receipt vouchers. */
const receiptPostingIds = (h: VoucherMaster) => [h.acid_cash_rcpt, h.acid_cash_rcpt_cr, h.acid_bank_rcpt, h.acid_bank_rcpt_cr].map(text);

function withdrawReceiptVouchersIn(tx: UnitOfWork, header: VoucherMaster): WriteResult | null {
  const ids = [header.rcpt_cash_vch_id, header.rcpt_bank_vch_id].map(text).filter((id) => id !== '');
  if (ids.length === 0) return null;
  const stamp = changeStamp();
  return tx.runSQL(
    `UPDATE ${TableNames.APP_AC_VOUCHER} SET is_active = 'N', modify_on = ?, modify_by = ?, update_on = ? WHERE id IN (${ids.map(() => '?').join(', ')})`,
    [stamp.modify_on, stamp.modify_by, stamp.update_on, ...ids],
  );
}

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
  voidPostingRowsIn(tx, [...postingIdsOf(header), ...(sale ? receiptPostingIds(header) : [])]);
  if (sale) {
    withdrawReceiptVouchersIn(tx, header);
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
