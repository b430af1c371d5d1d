// The account-voucher writer: checks, numbers and stores one `app_ac_voucher`
// row. It keeps the record it was given and changes it in place (dates,
// ledgers, number). Its postings are written by the caller, in the same unit
// of work, with `postTwoSided`, so a voucher never stands without both sides.
//
//   new AcVoucherWriter(record)
//   setLedgers(dr, cr)   copies each ledger's group_id, id and ledger_name to the record's
//                        dr_/cr_ledger_group, _id and _name; answers the writer
//
// Inside a caller's unit of work (the caller composes it with the postings):
//   createIn(tx)   dates, checks, then the serial: one more than the highest sl_no of the
//                  record's vch_group and fyear, deleted vouchers included (read in the unit,
//                  so no other save can take it before the commit); vch_no is fyear/serial;
//                  queues the INSERT
//   updateIn(tx)   dates, checks, queues the UPDATE of every field but id; the unit fails
//                  unless a row of that id was there
//   saveIn(tx)     dates, checks, queues an update of the row of the id, or an insert when
//                  there is none; sl_no and vch_no stay the caller's
// Each throws an AcVoucherRefusal carrying the check's message when a check refuses
// (nothing is queued), so the caller's unit rolls back whole.
//
// In a unit of its own (answers the message, also kept as `message`; never throws):
//   createVoucher()   "Transaction saved successfully." / "Transaction not saved."
//   updateVoucher()   "Transaction updated successfully." / "Transaction not updated."
//   saveVoucher()     as updateVoucher
// A refusal answers the check's message; any failure of the unit the "not" message.
//
// Checks, in order: vch_group 0 "Voucher group not found"; vch_type 0 "Voucher type not
// found"; no Dr ledger id, then no Cr ledger id, "Ledger is undefined"; the same ledger on
// both sides "Identical ledgers". The amount and the date are not checked here.

import { logged, TableNames, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { dateToInt, formatDate, monthToInt } from '../db/formats';
import { num, text, type AcVoucherRecord, type LedgerChoice } from './records';

export const AcVoucherMessages = {
  NO_GROUP: 'Voucher group not found',
  NO_TYPE: 'Voucher type not found',
  NO_LEDGER: 'Ledger is undefined',
  SAME_LEDGERS: 'Identical ledgers',
  SAVED: 'Transaction saved successfully.',
  NOT_SAVED: 'Transaction not saved.',
  UPDATED: 'Transaction updated successfully.',
  NOT_UPDATED: 'Transaction not updated.',
} as const;

export interface AcVoucherMessage {
  error: boolean;
  text: string;
}

/** A voucher the writer's checks refused; its message is the check's. */
export class AcVoucherRefusal extends Error {
  override readonly name = 'AcVoucherRefusal';
}

const HIGHEST_SERIAL = `SELECT MAX(sl_no) AS sl_no FROM ${TableNames.APP_AC_VOUCHER} WHERE vch_group = ? AND fyear = ?`;

/** The serial the next voucher of the group and financial year takes, read inside `tx`. */
export async function takeAcVoucherNumber(tx: UnitOfWork, group: number, fyear: string): Promise<number> {
  const rows = await tx.select<{ sl_no: unknown }>(HIGHEST_SERIAL, [group, fyear]);
  const highest = rows[0]?.sl_no;
  return highest === null || highest === undefined ? 1 : num(highest) + 1;
}

export class AcVoucherWriter {
  message: AcVoucherMessage = { error: false, text: '' };

  constructor(readonly record: AcVoucherRecord) {}

  setLedgers(dr: LedgerChoice, cr: LedgerChoice): this {
    Object.assign(this.record, {
      dr_ledger_group: num(dr.group_id),
      dr_ledger_id: text(dr.id),
      dr_ledger_name: text(dr.ledger_name),
      cr_ledger_group: num(cr.group_id),
      cr_ledger_id: text(cr.id),
      cr_ledger_name: text(cr.ledger_name),
    });
    return this;
  }

  async createIn(tx: UnitOfWork): Promise<WriteResult> {
    console.log(this.record);
    this.prepare();
    const record = this.record;
    record.sl_no = await takeAcVoucherNumber(tx, num(record.vch_group), text(record.fyear));
    record.vch_no = `${text(record.fyear)}/${record.sl_no}`;
    return tx.insertRow(TableNames.APP_AC_VOUCHER, record);
  }

  updateIn(tx: UnitOfWork): WriteResult {
    this.prepare();
    const values: Partial<AcVoucherRecord> = { ...this.record };
    delete values.id;
    return tx.updateRows(TableNames.APP_AC_VOUCHER, values, { id: this.record.id }, { mustChange: 'Account voucher' });
  }

  saveIn(tx: UnitOfWork): Promise<WriteResult> {
    this.prepare();
    return tx.upsertRow(TableNames.APP_AC_VOUCHER, this.record);
  }

  createVoucher(): Promise<AcVoucherMessage> {
    return this.inOwnUnit((tx) => this.createIn(tx), AcVoucherMessages.SAVED, AcVoucherMessages.NOT_SAVED);
  }

  updateVoucher(): Promise<AcVoucherMessage> {
    return this.inOwnUnit((tx) => this.updateIn(tx), AcVoucherMessages.UPDATED, AcVoucherMessages.NOT_UPDATED);
  }

  saveVoucher(): Promise<AcVoucherMessage> {
    return this.inOwnUnit((tx) => this.saveIn(tx), AcVoucherMessages.UPDATED, AcVoucherMessages.NOT_UPDATED);
  }

  /** The dates from `long_date`, then the checks; a refusal sets the message and throws. */
  private prepare(): void {
    const record = this.record;
    const time = num(record.long_date);
    record.int_date = dateToInt(time);
    record.str_date = formatDate(time);
    record.month_year = monthToInt(time);
    const refusal = refusalOf(record);
    if (refusal !== null) {
      this.message = { error: true, text: refusal };
      throw new AcVoucherRefusal(refusal);
    }
  }

  private async inOwnUnit(write: (tx: UnitOfWork) => Promise<WriteResult> | WriteResult, done: string, failed: string): Promise<AcVoucherMessage> {
    try {
      const result = await unitOfWork((tx) => write(tx));
      this.message = result.rowsAffected > 0 ? { error: false, text: done } : { error: true, text: failed };
    } catch (error) {
      if (error instanceof AcVoucherRefusal) return this.message;
      logged('saving an account voucher', error);
      this.message = { error: true, text: failed };
    }
    return this.message;
  }
}

/** The first check the record fails, or null. */
export function refusalOf(record: AcVoucherRecord): string | null {
  if (num(record.vch_group) === 0) return AcVoucherMessages.NO_GROUP;
  if (num(record.vch_type) === 0) return AcVoucherMessages.NO_TYPE;
  if (text(record.dr_ledger_id) === '') return AcVoucherMessages.NO_LEDGER;
  if (text(record.cr_ledger_id) === '') return AcVoucherMessages.NO_LEDGER;
  if (text(record.dr_ledger_id) === text(record.cr_ledger_id)) return AcVoucherMessages.SAME_LEDGERS;
  return null;
}
