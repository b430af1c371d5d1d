// Voucher headers and lines as stored. Rows are never removed: deleting
// marks a header or a line "N". A header is numbered when it is first
// stored, and its stored row decides that: once a header has a row, its
// serial, year and number are the stored ones, whatever the caller's copy
// says, so no save can number a voucher twice. A header whose row is marked
// deleted is never written again (its number may already be someone
// else's), which fails the unit with VoucherTexts.DELETED.
//
// Each writer comes in two forms. The `...In(tx, ...)` form queues its write
// in the caller's unit of work, throws (failing the unit) on a refusal, and
// answers the record as it will be stored with the write's handle; the
// caller's record is not touched. The stand-alone form is one unit of its
// own; after the commit it puts the stored fields on the caller's record and
// answers the rows affected, and on any failure it logs, leaves the record as
// it was and answers 0.
//
//   insertVoucherMaster(header)      numbers it (the next serial of its series) and inserts it whole;
//                                    cid, create_on, create_by, update_on 0, sl_no, vch_no set
//   upsertVoucherMaster(header)      numbers it unless its row holds a number; cid, update_on 0,
//                                    modify_by, modify_on, is_active "Y"; updates its row or inserts it
//   softDeleteVoucherMaster(header)  cid, update_on 0, modify_by, modify_on, is_active "N"; updates its row
//   insertVoucherLine(line)          a new id, cid, create_by, create_on, update_on 0, is_active "Y";
//                                    inserts the line's columns
//   updateVoucherLine(line)          the line's columns with cid, update_on 0, modify_on, modify_by, to the
//                                    row of its id; is_active as the line carries it
//   softDeleteVoucherLine(lineId)    modify_on, modify_by, is_active "N", update_on 0 on the row
// A header or line write that changes no row fails its unit ("the voucher header X was not found").
// No header is stored with a grand total below zero (an adjustment larger than
// the bill): its store fails the unit with VoucherTexts.NEGATIVE_TOTAL, so no
// path can post or settle a negative invoice.
//
// Reads: listVoucherLines(headerId) (live lines in storage order; [] on failure; readVoucherLines
// is the same read passing its failure on),
// getVoucherMaster(id) (active or not; null when absent), findVoucherByPid(pid, code)
// (the first live header; null when absent), and inside a unit readStoredHeaderIn(tx, id).
// getVoucherMaster and findVoucherByPid pass read failures on.

import { openCompanyDb, QueryBuilder, TableNames, changeStamp, creationStamp, logged, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { newId } from '../session/ids';
import { currentCompanyId } from '../session/storage';
import { nextVoucherNumberIn, type VoucherNumber } from './numbering';
import { LIVE, num, text, type VoucherLineRecord, type VoucherMaster } from './records';

export const VoucherTexts = {
  DELETED: 'This voucher has been deleted and cannot be changed.',
  NOT_LOADED: 'This voucher could not be opened, so it cannot be changed.',
  NOT_FOUND: 'This voucher could not be found.',
  NEGATIVE_TOTAL: 'The grand total cannot be below zero.',
} as const;

/** A record as a unit will store it, and the handle of its write. */
export interface Stored<T> {
  readonly record: T;
  readonly write: WriteResult;
}

/** What a unit needs to know of a header's row before it writes it. */
export interface StoredHeader {
  id: string;
  is_active: string;
  sl_no: number;
  fy: string;
  vch_no: string;
  create_on: number;
  create_by: string;
}

const headerStep = (id: unknown) => `the voucher header ${text(id)}`;
const lineStep = (id: unknown) => `the voucher line ${text(id)}`;

function withoutId<T extends { id?: unknown }>(record: T): Omit<T, 'id'> {
  const copy: Partial<T> = { ...record };
  delete copy.id;
  return copy as Omit<T, 'id'>;
}

function requireId(record: { id?: unknown }, what: string): string {
  const id = text(record.id);
  if (id === '') throw new Error(`${what} has no id`);
  return id;
}

/** The row of the header `id` as the unit starts, or null; read failures fail the unit. */
export async function readStoredHeaderIn(tx: UnitOfWork, id: string): Promise<StoredHeader | null> {
  const rows = await tx.select<StoredHeader>(
    `SELECT id, is_active, sl_no, fy, vch_no, create_on, create_by FROM ${TableNames.RESTRO_VCH_MASTER} WHERE id = ?`,
    [id],
  );
  return rows[0] ?? null;
}

/** Throws the deleted voucher's refusal when its row is marked deleted. */
export function refuseDeletedHeader(stored: StoredHeader | null): void {
  if (stored && stored.is_active !== LIVE) throw new Error(VoucherTexts.DELETED);
}

const isNumbered = (h: Pick<StoredHeader, 'sl_no' | 'vch_no'>): boolean => num(h.sl_no) > 0 && text(h.vch_no) !== '';

function numbered<M extends Partial<VoucherMaster>>(header: M, number: VoucherNumber): M {
  return { ...header, sl_no: number.serial, vch_no: number.vchNo };
}

/**
 * Everything a header's save reads, read before any write is queued: its
 * stored row (refusing a deleted one) and, when it has no number yet, the
 * next serial of its series.
 */
export interface HeaderPlan {
  stored: StoredHeader | null;
  number: VoucherNumber | null;
}

export async function planHeaderIn(tx: UnitOfWork, header: Partial<VoucherMaster>): Promise<HeaderPlan> {
  const stored = await readStoredHeaderIn(tx, requireId(header, 'a voucher header'));
  refuseDeletedHeader(stored);
  const number = stored && isNumbered(stored) ? null : await nextVoucherNumberIn(tx, header as Pick<VoucherMaster, 'vch_group' | 'fy'>);
  return { stored, number };
}

/** The header's numbering as its plan gives it: the stored number, or the new one. */
function numberedByPlan<M extends Partial<VoucherMaster>>(header: M, plan: HeaderPlan): M {
  if (plan.number) return numbered(header, plan.number);
  const stored = plan.stored!;
  return { ...header, sl_no: num(stored.sl_no), fy: text(stored.fy), vch_no: text(stored.vch_no) };
}

/** Refuses a header whose grand total is below zero. */
export function refuseNegativeTotal(header: Partial<Pick<VoucherMaster, 'grand_total'>>): void {
  if (num(header.grand_total) < 0) throw new Error(VoucherTexts.NEGATIVE_TOTAL);
}

/** The first store of a header: numbered and inserted whole. */
export function insertPlannedMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M, plan: HeaderPlan): Stored<M> {
  if (plan.stored) throw new Error(`${headerStep(header.id)} is stored already`);
  refuseNegativeTotal(header);
  const record: M = { ...numberedByPlan(header, plan), ...creationStamp() };
  return { record, write: tx.insertRow(TableNames.RESTRO_VCH_MASTER, record, { mustChange: headerStep(header.id) }) };
}

/** A later store of a header: its row updated (inserted when it has none), keeping the stored number. */
export function upsertPlannedMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M, plan: HeaderPlan): Stored<M> {
  refuseNegativeTotal(header);
  const record: M = { ...numberedByPlan(header, plan), cid: currentCompanyId(), ...changeStamp(), is_active: LIVE };
  const options = { mustChange: headerStep(header.id) };
  if (!plan.stored) return { record, write: tx.insertRow(TableNames.RESTRO_VCH_MASTER, record, options) };
  const kept = { ...record, create_on: num(plan.stored.create_on), create_by: text(plan.stored.create_by) };
  return { record: kept, write: tx.updateRows(TableNames.RESTRO_VCH_MASTER, withoutId(kept), { id: kept.id }, options) };
}

/** Stores a header as its row decides: inserted and numbered the first time, updated afterwards. */
export function savePlannedMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M, plan: HeaderPlan): Stored<M> {
  return plan.stored ? upsertPlannedMasterIn(tx, header, plan) : insertPlannedMasterIn(tx, header, plan);
}

export async function insertVoucherMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M): Promise<Stored<M>> {
  return insertPlannedMasterIn(tx, header, await planHeaderIn(tx, header));
}

export async function upsertVoucherMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M): Promise<Stored<M>> {
  return upsertPlannedMasterIn(tx, header, await planHeaderIn(tx, header));
}

export function softDeleteVoucherMasterIn<M extends Partial<VoucherMaster>>(tx: UnitOfWork, header: M): Stored<M> {
  const id = requireId(header, 'a voucher header');
  const record: M = { ...header, cid: currentCompanyId(), ...changeStamp(), is_active: 'N' };
  return { record, write: tx.updateRows(TableNames.RESTRO_VCH_MASTER, withoutId(record), { id }, { mustChange: headerStep(id) }) };
}

export function insertVoucherLineIn<L extends Partial<VoucherLineRecord>>(tx: UnitOfWork, line: L): Stored<L> {
  const record: L = { ...line, id: newId(TableNames.RESTRO_VCH_ITEMS), ...creationStamp(), is_active: LIVE };
  return { record, write: tx.insertRow(TableNames.RESTRO_VCH_ITEMS, record, { mustChange: lineStep(record.id) }) };
}

export function updateVoucherLineIn<L extends Partial<VoucherLineRecord>>(tx: UnitOfWork, line: L): Stored<L> {
  const id = requireId(line, 'a voucher line');
  const record: L = { ...line, cid: currentCompanyId(), ...changeStamp() };
  return { record, write: tx.updateRows(TableNames.RESTRO_VCH_ITEMS, withoutId(record), { id }, { mustChange: lineStep(id) }) };
}

export function softDeleteVoucherLineIn(tx: UnitOfWork, lineId: string): WriteResult {
  return tx.updateRows(TableNames.RESTRO_VCH_ITEMS, { ...changeStamp(), is_active: 'N' }, { id: lineId }, { mustChange: lineStep(lineId) });
}

/** Runs one writer as a unit; the caller's record takes the stored fields after the commit. */
async function storeAlone<T extends object>(what: string, target: T, write: (tx: UnitOfWork) => Promise<Stored<T>> | Stored<T>): Promise<number> {
  try {
    const stored = await unitOfWork(write);
    Object.assign(target, stored.record);
    return stored.write.rowsAffected;
  } catch (error) {
    logged(what, error);
    return 0;
  }
}

export function insertVoucherMaster<M extends Partial<VoucherMaster>>(header: M): Promise<number> {
  return storeAlone('storing a voucher', header, (tx) => insertVoucherMasterIn(tx, header));
}

export function upsertVoucherMaster<M extends Partial<VoucherMaster>>(header: M): Promise<number> {
  return storeAlone('storing a voucher', header, (tx) => upsertVoucherMasterIn(tx, header));
}

export function softDeleteVoucherMaster<M extends Partial<VoucherMaster>>(header: M): Promise<number> {
  return storeAlone('deleting a voucher', header, (tx) => softDeleteVoucherMasterIn(tx, header));
}

export function insertVoucherLine<L extends Partial<VoucherLineRecord>>(line: L): Promise<number> {
  return storeAlone('storing a voucher line', line, (tx) => insertVoucherLineIn(tx, line));
}

export function updateVoucherLine<L extends Partial<VoucherLineRecord>>(line: L): Promise<number> {
  return storeAlone('changing a voucher line', line, (tx) => updateVoucherLineIn(tx, line));
}

export async function softDeleteVoucherLine(lineId: string): Promise<number> {
  try {
    return (await unitOfWork((tx) => softDeleteVoucherLineIn(tx, lineId))).rowsAffected;
  } catch (error) {
    logged('deleting a voucher line', error);
    return 0;
  }
}

/** The live lines of a header in storage order; read failures pass on. */
export async function readVoucherLines(headerId: string): Promise<VoucherLineRecord[]> {
  const statement = new QueryBuilder()
    .from(TableNames.RESTRO_VCH_ITEMS)
    .where('master_id = ? AND is_active = ?', [headerId, LIVE])
    .orderBy('rowid')
    .buildQuery();
  const db = await openCompanyDb();
  if (!db) throw new Error('the company database is not open');
  return db.select<VoucherLineRecord>(statement.query, statement.params);
}

/** The live lines of a header in storage order; [] on a failure. */
export async function listVoucherLines(headerId: string): Promise<VoucherLineRecord[]> {
  try {
    return await readVoucherLines(headerId);
  } catch (error) {
    logged('reading voucher lines', error);
    return [];
  }
}

export function getVoucherMaster(id: string): Promise<VoucherMaster | null> {
  return new QueryBuilder().from(TableNames.RESTRO_VCH_MASTER).get<VoucherMaster>(id);
}

export function findVoucherByPid(pid: string, code: number | string): Promise<VoucherMaster | null> {
  return new QueryBuilder()
    .from(TableNames.RESTRO_VCH_MASTER)
    .where('pid = ? AND vch_type = ? AND is_active = ?', [pid, Number(code), LIVE])
    .getRow<VoucherMaster>();
}
