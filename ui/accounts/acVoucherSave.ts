// Saving an account voucher from its form: the voucher and its two postings
// in ONE unit of work, committed whole or not at all. The form's state is
// handed the stored voucher only after the commit; after any failure it
// keeps what was typed and shows the message.
//
//   saveAcVoucherEntry({ voucher, vchType, drLedger, crLedger, amountText, isNew })
//       amount <- toPaise(amountText), refused above the money ceiling; group, type and
//       names from the voucher type; then, in one unit: a new voucher is numbered (inside
//       the unit) and inserted, a stored one updated by id (it must still be there); the
//       debit row acid_dr and the credit row acid_cr are written by postTwoSided.
//       Answers { msg, voucher }: the writer's message, and the voucher as stored (null
//       when nothing was stored).
//   newAcVoucher(current, now)
//       a voucher being started: a new id and the two posting ids, the session company and
//       user, the financial-year label of the day it is entered (kept whatever date is
//       chosen later), dated now, no number yet, amount 0
import { logged, TableNames, unitOfWork } from '../db';
import { checkAmount, dateToInt, financialYearOf, monthToInt, toPaise } from '../db/formats';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import { postTwoSidedIn } from './ledgerPosting';
import type { VoucherType } from './voucherTypes';
import { AcVoucherMessages, AcVoucherRefusal, AcVoucherWriter, type AcVoucherMessage } from './acVoucherWriter';
import { num, text, type AcVoucherRecord, type LedgerChoice } from './records';

export interface AcVoucherEntry {
  voucher: AcVoucherRecord;
  vchType: VoucherType | null;
  drLedger: LedgerChoice;
  crLedger: LedgerChoice;
  amountText: string;
  isNew: boolean;
}

export interface AcVoucherSaved {
  msg: AcVoucherMessage;
  voucher: AcVoucherRecord | null;
}

export async function saveAcVoucherEntry({ voucher, vchType, drLedger, crLedger, amountText, isNew }: AcVoucherEntry): Promise<AcVoucherSaved> {
  const amount = toPaise(amountText);
  const tooMuch = checkAmount(amount);
  if (tooMuch !== '') return { msg: { error: true, text: tooMuch }, voucher: null };
  const record: AcVoucherRecord = {
    ...voucher,
    amount,
    vch_group: vchType?.pid ?? 0,
    vch_group_name: vchType?.vch_name ?? '',
    vch_type_name: vchType?.vch_name ?? '',
    vch_type: vchType?.id ?? 0,
    int_date: dateToInt(num(voucher.long_date)),
    month_year: monthToInt(num(voucher.long_date)),
  };
  const writer = new AcVoucherWriter(record).setLedgers(drLedger, crLedger);
  try {
    await unitOfWork(async (tx) => {
      if (isNew) await writer.createIn(tx);
      else writer.updateIn(tx);
      await postTwoSidedIn(tx, { ...record, vch_no: text(record.vch_no) }, drLedger, crLedger);
    });
  } catch (error) {
    if (error instanceof AcVoucherRefusal) return { msg: writer.message, voucher: null };
    logged('saving an account voucher with its postings', error);
    return { msg: { error: true, text: isNew ? AcVoucherMessages.NOT_SAVED : AcVoucherMessages.NOT_UPDATED }, voucher: null };
  }
  return { msg: { error: false, text: isNew ? AcVoucherMessages.SAVED : AcVoucherMessages.UPDATED }, voucher: record };
}

export function newAcVoucher(current: AcVoucherRecord, now: number = Date.now()): AcVoucherRecord {
  return {
    ...current,
    id: newId(TableNames.APP_AC_VOUCHER),
    cid: currentCompanyId(),
    fyear: financialYearOf(now),
    sl_no: 0,
    vch_no: 0,
    long_date: now,
    acid_cr: newId(TableNames.APP_LEDGER_ACCOUNT),
    acid_dr: newId(TableNames.APP_LEDGER_ACCOUNT),
    amount: 0,
    create_on: now,
    create_by: currentUserId(),
  };
}
