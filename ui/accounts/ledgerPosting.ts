// Posting rows (`app_ledger_account`): one ledger, one amount on one side. A
// ledger's balance is the sum of its rows' debits less credits, so every
// writer here posts a voucher's two sides in the same unit of work: the
// books balance after every commit, and a failure leaves no one-sided
// posting behind. A row whose amount is 0 is kept but marked "N"; it turns
// live again when its amount does.
//
// `LedgerPosting` builds one row at a time; its setters chain:
//   setId(id), setVoucher(voucher), setLedgerId(id), setDate(ms), setParticulars(text),
//   setNote(text), setDebit(amount), setCredit(amount)
//   await setLedger(ledger or id[, tx])  copies the ledger's names and groups; an id is read from
//                                        app_ledger_master, and an unknown one throws
//                                        "Ledger not found for statement posting"
// Writing it, in a unit (queued; a row that changes nothing fails the unit):
//   updateIn(tx)        every column but id, create_by and create_on, with cid, modify_by, modify_on
//   insertIn(tx)        the completed record (id, cid and the creation stamps filled when empty)
//   saveIn(tx, stored)  updateIn when the row is stored, else insertIn (see readStoredPostingIdsIn)
// and alone (answers the rows affected, 0 after logging a failure): update(), insert(), save().
//
//   postTwoSidedIn(tx, acVoucher, drLedger?, crLedger?) -> { dr, cr } handles
//   postTwoSided(acVoucher, drLedger?, crLedger?)       -> { drResp, crResp } rows
//       an account voucher's `amount` debited to the Dr ledger (row `acid_dr`) and credited to the
//       Cr ledger (row `acid_cr`); both ledgers are resolved before anything is written, so an
//       unknown ledger throws (rejects) with nothing written.
//   voidPostingRowsIn(tx, ids)  takes rows out of the books (a deleted voucher's): debit, credit and
//       balance 0 and "N", with the change stamp; ids never written are passed over

import { QueryBuilder, TableNames, changeStamp, logged, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { dateToInt, formatDate, monthToInt } from '../db/formats';
import { BLANK_LEDGER_ENTRY } from '../db/lists';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import { num, text, type LedgerEntry } from './records';

export const LEDGER_NOT_FOUND = 'Ledger not found for statement posting';

/** The voucher fields a posting copies: a voucher header's or an account voucher's. */
export interface PostingVoucher {
  id?: string;
  vch_type?: number | string;
  vch_type_id?: number | string;
  vch_group?: number | string;
  vch_group_id?: number | string;
  vch_type_name?: string;
  vch_group_name?: string;
  vch_no?: string;
  particulars?: string;
  note?: string;
  long_date?: number | string;
}

/** A ledger as `setLedger` copies it (an `app_ledger_master` row). */
export interface PostingLedger {
  id: string;
  ledger_name?: string | null;
  parent_id?: number | null;
  group_id?: number | null;
  parent_group_name?: string | null;
  parent_group?: string | null;
  group_name?: string | null;
  nature?: string | null;
}

/** The fields of an account voucher that its two postings read. */
export interface PostingAccountVoucher extends PostingVoucher {
  acid_dr?: string;
  acid_cr?: string;
  amount?: number | string;
  dr_ledger_id?: string;
  cr_ledger_id?: string;
  dr_ledger_name?: string;
  cr_ledger_name?: string;
}

const isEmpty = (value: unknown): boolean => value === undefined || value === null || value === '';
/** An amount that is empty or not a finite number counts as 0. */
const amountOf = (value: unknown): number => num(value);

/** The row as written: the sides' numbers cleaned, the balance from them, dead when both are 0. */
function normalised(record: LedgerEntry): LedgerEntry {
  const debit = amountOf(record.debit);
  const credit = amountOf(record.credit);
  return { ...record, debit, credit, balance: debit - credit, is_active: debit + credit === 0 ? 'N' : 'Y' };
}

const postingStep = (id: unknown) => `the posting ${text(id)}`;

async function readLedger(id: string, tx?: UnitOfWork): Promise<PostingLedger | null> {
  if (tx) return (await tx.select<PostingLedger>(`SELECT * FROM ${TableNames.APP_LEDGER_MASTER} WHERE id = ?`, [id]))[0] ?? null;
  return new QueryBuilder().from(TableNames.APP_LEDGER_MASTER).get<PostingLedger>(id);
}

export class LedgerPosting {
  private record: LedgerEntry;

  constructor(fields: Partial<LedgerEntry> = {}) {
    this.record = { ...(BLANK_LEDGER_ENTRY as unknown as LedgerEntry), ...fields };
  }

  /** A copy of the row as it stands, normalised. */
  getRecord(): LedgerEntry {
    return normalised(this.record);
  }

  setId(id: string): this {
    this.record.id = id;
    return this;
  }

  setVoucher(voucher: PostingVoucher): this {
    const r = this.record;
    const keep = <K extends keyof LedgerEntry>(field: K, value: unknown, as: (v: unknown) => LedgerEntry[K]) => {
      if (!isEmpty(value)) r[field] = as(value);
    };
    keep('vch_id', voucher.id, text);
    keep('vch_type_id', isEmpty(voucher.vch_type) ? voucher.vch_type_id : voucher.vch_type, num);
    keep('vch_group_id', isEmpty(voucher.vch_group) ? voucher.vch_group_id : voucher.vch_group, num);
    keep('vch_type', isEmpty(voucher.vch_type_name) ? voucher.vch_type : voucher.vch_type_name, text);
    keep('vch_group', isEmpty(voucher.vch_group_name) ? voucher.vch_group : voucher.vch_group_name, text);
    keep('vch_no', voucher.vch_no, text);
    keep('particulars', voucher.particulars, text);
    keep('note', voucher.note, text);
    if (!isEmpty(voucher.long_date)) this.setDate(num(voucher.long_date));
    return this;
  }

  setLedgerId(id: string): this {
    this.record.ledger_id = id;
    return this;
  }

  /** Copies the ledger; an id is read first (inside `tx` when given) and must name a ledger. */
  async setLedger(ledger: PostingLedger | string | number, tx?: UnitOfWork): Promise<this> {
    const found = typeof ledger === 'object' ? ledger : await readLedger(String(ledger), tx);
    if (!found) throw new Error(LEDGER_NOT_FOUND);
    const r = this.record;
    r.ledger_id = text(found.id);
    r.ledger_name = text(found.ledger_name);
    r.parent_id = num(found.parent_id);
    r.group_id = num(found.group_id);
    r.parent_group = text(isEmpty(found.parent_group_name) ? found.parent_group : found.parent_group_name);
    r.group_name = text(found.group_name);
    r.nature = text(found.nature);
    return this;
  }

  setDate(ms: number): this {
    if (ms !== 0) {
      this.record.long_date = ms;
      this.record.int_date = dateToInt(ms);
      this.record.str_date = formatDate(ms);
      this.record.year_month = monthToInt(ms);
    }
    return this;
  }

  setParticulars(value: string | null | undefined): this {
    this.record.particulars = text(value);
    return this;
  }

  setNote(value: string | null | undefined): this {
    this.record.note = text(value);
    return this;
  }

  setDebit(amount: unknown): this {
    const value = amountOf(amount);
    Object.assign(this.record, { debit: value, credit: 0, balance: value, crdr: 'Dr' });
    return this;
  }

  setCredit(amount: unknown): this {
    const value = amountOf(amount);
    Object.assign(this.record, { debit: 0, credit: value, balance: -value, crdr: 'Cr' });
    return this;
  }

  updateIn(tx: UnitOfWork): WriteResult {
    const values: Partial<LedgerEntry> = { ...normalised(this.record), cid: currentCompanyId(), modify_by: currentUserId(), modify_on: Date.now() };
    const id = values.id;
    delete values.id;
    delete values.create_by;
    delete values.create_on;
    return tx.updateRows(TableNames.APP_LEDGER_ACCOUNT, values, { id }, { mustChange: postingStep(id) });
  }

  insertIn(tx: UnitOfWork): WriteResult {
    const r = this.record;
    const complete: LedgerEntry = normalised({
      ...r,
      id: text(r.id) || newId(TableNames.APP_LEDGER_ACCOUNT),
      cid: currentCompanyId(),
      create_by: text(r.create_by) || currentUserId(),
      create_on: num(r.create_on) || Date.now(),
      modify_by: text(r.modify_by),
      modify_on: num(r.modify_on),
      update_on: num(r.update_on),
    });
    this.record = { ...complete };
    return tx.insertRow(TableNames.APP_LEDGER_ACCOUNT, complete, { mustChange: postingStep(complete.id) });
  }

  saveIn(tx: UnitOfWork, stored: boolean): WriteResult {
    return stored ? this.updateIn(tx) : this.insertIn(tx);
  }

  update(): Promise<number> {
    return this.alone((tx) => this.updateIn(tx));
  }

  insert(): Promise<number> {
    return this.alone((tx) => this.insertIn(tx));
  }

  save(): Promise<number> {
    return this.alone(async (tx) => this.saveIn(tx, (await readStoredPostingIdsIn(tx, [this.record.id])).has(this.record.id)));
  }

  private async alone(write: (tx: UnitOfWork) => WriteResult | Promise<WriteResult>): Promise<number> {
    const before = this.record;
    try {
      return (await unitOfWork(write)).rowsAffected;
    } catch (error) {
      this.record = before;
      logged('posting to a ledger', error);
      return 0;
    }
  }
}

/** Which of these posting rows are stored as the unit starts. */
export async function readStoredPostingIdsIn(tx: UnitOfWork, ids: readonly string[]): Promise<Set<string>> {
  const wanted = ids.filter((id) => id !== '');
  if (wanted.length === 0) return new Set();
  const rows = await tx.select<{ id: string }>(
    `SELECT id FROM ${TableNames.APP_LEDGER_ACCOUNT} WHERE id IN (${wanted.map(() => '?').join(', ')})`,
    wanted,
  );
  return new Set(rows.map((r) => r.id));
}

function sideOf(voucher: PostingAccountVoucher, rowId: unknown, fallback: unknown): LedgerPosting {
  return new LedgerPosting()
    .setId(text(rowId))
    .setVoucher(voucher)
    .setParticulars(text(voucher.particulars) || text(fallback))
    .setNote(text(voucher.note));
}

export async function postTwoSidedIn(
  tx: UnitOfWork,
  voucher: PostingAccountVoucher,
  drLedger?: PostingLedger | string | null,
  crLedger?: PostingLedger | string | null,
): Promise<{ dr: WriteResult; cr: WriteResult }> {
  const dr = sideOf(voucher, voucher.acid_dr, voucher.cr_ledger_name).setDebit(voucher.amount);
  const cr = sideOf(voucher, voucher.acid_cr, voucher.dr_ledger_name).setCredit(voucher.amount);
  await dr.setLedger(isEmpty(drLedger) ? text(voucher.dr_ledger_id) : drLedger!, tx);
  await cr.setLedger(isEmpty(crLedger) ? text(voucher.cr_ledger_id) : crLedger!, tx);
  const stored = await readStoredPostingIdsIn(tx, [text(voucher.acid_dr), text(voucher.acid_cr)]);
  return { dr: dr.saveIn(tx, stored.has(text(voucher.acid_dr))), cr: cr.saveIn(tx, stored.has(text(voucher.acid_cr))) };
}

/**
 * Posts the account voucher alone. An unknown ledger rejects with
 * LEDGER_NOT_FOUND and nothing written; a failed write answers 0 for both rows.
 */
export async function postTwoSided(
  voucher: PostingAccountVoucher,
  drLedger?: PostingLedger | string | null,
  crLedger?: PostingLedger | string | null,
): Promise<{ drResp: number; crResp: number }> {
  try {
    const { dr, cr } = await unitOfWork((tx) => postTwoSidedIn(tx, voucher, drLedger, crLedger));
    return { drResp: dr.rowsAffected, crResp: cr.rowsAffected };
  } catch (error) {
    if (error instanceof Error && error.message === LEDGER_NOT_FOUND) throw error;
    logged('posting an account voucher', error);
    return { drResp: 0, crResp: 0 };
  }
}

/**
 * Queues the voiding of posting rows. Zero amounts, not only "N": the ledger
 * list sums every row, live or not, so only a zeroed row leaves each balance
 * as if it had never been posted. Void both sides of a posting together and
 * the books stay balanced. Answers null when no id is given.
 */
export function voidPostingRowsIn(tx: UnitOfWork, ids: readonly string[]): WriteResult | null {
  const wanted = [...new Set(ids.filter((id) => id !== ''))];
  if (wanted.length === 0) return null;
  const stamp = changeStamp();
  return tx.runSQL(
    `UPDATE ${TableNames.APP_LEDGER_ACCOUNT} SET debit = 0, credit = 0, balance = 0, is_active = 'N', modify_on = ?, modify_by = ?, update_on = ? WHERE id IN (${wanted.map(() => '?').join(', ')})`,
    [stamp.modify_on, stamp.modify_by, stamp.update_on, ...wanted],
  );
}
