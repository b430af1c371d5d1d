// The editing steps of a voucher, each composed into the caller's unit of
// work: a line (added, changed or removed), its stock move, the header
// re-totalled and stored (numbered on its first store) and its eight posting
// rows, all committed together or not at all. The editing context runs each
// as a unit of its own; ticket invoicing and bill settlement compose them
// with their own writes. Each reads before it queues anything: the header's
// row (a deleted one fails the unit with VoucherTexts.DELETED), the next
// serial when the header is not stored yet, the header's stored lines and
// which posting rows are stored. From the stored lines it takes
//   - the stock differences: a line moves the register by what its stored row
//     had counted, so the register equals its lines whatever a page holds, and
//   - the header's totals: computeVoucherTotals over the live lines as they
//     will stand after the unit, with the given header's other fields.
// The caller's records are not touched; each answers the header and live
// lines as they will be stored and the handles of every write, to be read
// (rowsWritten) and taken into state only after the commit.
//
//   addItemIn(tx, header, line)         inserts the line (a new id), moves its stock
//   updateItemIn(tx, header, line)      writes the stored live line of that id, moves the difference
//   deleteItemIn(tx, header, line)      marks the stored live line "N", takes its stock back
//   addAllItemsIn(tx, lines, header)    a first save of the header (numbered, its postings
//                                       written), then every line with its move, then the totals
//   updateAllItemsIn(tx, header, lines) writes every given line, each moving its difference
//   updateMasterIn(tx, header)          stores the header (totals from its lines) and posts it
// Each ends by storing the header and posting it again. A line of another
// voucher, or one that is not live, fails the unit ("the voucher line X was not found").

import { TableNames, type UnitOfWork, type WriteResult } from '../db';
import { readStoredPostingIdsIn } from '../accounts/ledgerPosting';
import { isLive, text, type VoucherLineRecord, type VoucherMaster } from './records';
import { applyStockEditedLineIn, applyStockNewLineIn, reverseStockLineIn } from './stockMoves';
import { computeVoucherTotals } from './totals';
import { postingIdsOf, postsToLedgers, postVoucherIn } from './voucherPostings';
import {
  insertVoucherLineIn,
  planHeaderIn,
  savePlannedMasterIn,
  softDeleteVoucherLineIn,
  updateVoucherLineIn,
  upsertPlannedMasterIn,
  type HeaderPlan,
} from './voucherStore';

export interface VoucherAction {
  /** The header as stored by the unit. */
  master: VoucherMaster;
  /** The voucher's live lines as stored by the unit, in storage order. */
  items: VoucherLineRecord[];
  /** Every write of the action; their rows are readable after the commit. */
  writes: WriteResult[];
}

export interface AddedLine extends VoucherAction {
  /** The new line as stored. */
  line: VoucherLineRecord;
}

export interface AddedLines extends VoucherAction {
  /** The new lines as stored, in the order given. */
  added: VoucherLineRecord[];
}

interface VoucherReads {
  plan: HeaderPlan;
  /** Every stored line of the header, live or not, in storage order. */
  lines: VoucherLineRecord[];
  postings: Set<string>;
}

async function readVoucherIn(tx: UnitOfWork, header: VoucherMaster): Promise<VoucherReads> {
  const plan = await planHeaderIn(tx, header);
  // Lines and postings are stored with their header, so a header without a row has neither.
  if (!plan.stored) return { plan, lines: [], postings: new Set() };
  const lines = await tx.select<VoucherLineRecord>(`SELECT * FROM ${TableNames.RESTRO_VCH_ITEMS} WHERE master_id = ? ORDER BY rowid`, [header.id]);
  const postings = postsToLedgers(header) ? await readStoredPostingIdsIn(tx, postingIdsOf(header)) : new Set<string>();
  return { plan, lines, postings };
}

/** The line as this header's: its header id and stock effect are the header's. */
function onHeader<L extends Partial<VoucherLineRecord>>(line: L, header: VoucherMaster): L {
  return { ...line, master_id: header.id, io_type: header.io_type };
}

/** What a line counts for in the register: its amounts while live, nothing once removed. */
function counted(line: VoucherLineRecord): VoucherLineRecord {
  return isLive(line) ? line : { ...line, qnty_shipped: 0, item_total_excl: 0 };
}

function storedLiveLine(reads: VoucherReads, id: unknown): VoucherLineRecord {
  const stored = reads.lines.find((l) => l.id === text(id));
  if (!stored || !isLive(stored)) throw new Error(`the voucher line ${text(id)} was not found`);
  return stored;
}

/** Stores the header with the totals of `lines` and posts it again. */
async function finish(tx: UnitOfWork, header: VoucherMaster, lines: VoucherLineRecord[], reads: VoucherReads, writes: WriteResult[]): Promise<VoucherAction> {
  const items = lines.filter(isLive);
  const saved = savePlannedMasterIn(tx, computeVoucherTotals(items, header), reads.plan);
  writes.push(saved.write, ...(await postVoucherIn(tx, saved.record, reads.postings)));
  return { master: saved.record, items, writes };
}

export async function addItemIn(tx: UnitOfWork, header: VoucherMaster, line: Partial<VoucherLineRecord>): Promise<AddedLine> {
  const reads = await readVoucherIn(tx, header);
  const added = insertVoucherLineIn(tx, onHeader(line as VoucherLineRecord, header));
  const writes = [added.write, ...applyStockNewLineIn(tx, header, added.record)];
  return { ...(await finish(tx, header, [...reads.lines, added.record], reads, writes)), line: added.record };
}

export async function updateItemIn(tx: UnitOfWork, header: VoucherMaster, line: VoucherLineRecord): Promise<VoucherAction> {
  const reads = await readVoucherIn(tx, header);
  const stored = storedLiveLine(reads, line.id);
  const written = updateVoucherLineIn(tx, onHeader(line, header));
  const writes = [written.write, ...applyStockEditedLineIn(tx, header, counted(written.record), stored)];
  return finish(tx, header, reads.lines.map((l) => (l.id === stored.id ? written.record : l)), reads, writes);
}

export async function deleteItemIn(tx: UnitOfWork, header: VoucherMaster, line: Pick<VoucherLineRecord, 'id'>): Promise<VoucherAction> {
  const reads = await readVoucherIn(tx, header);
  const stored = storedLiveLine(reads, line.id);
  const writes = [softDeleteVoucherLineIn(tx, stored.id), ...reverseStockLineIn(tx, header, stored)];
  return finish(tx, header, reads.lines.filter((l) => l.id !== stored.id), reads, writes);
}

export async function addAllItemsIn(tx: UnitOfWork, lines: readonly Partial<VoucherLineRecord>[], header: VoucherMaster): Promise<AddedLines> {
  const reads = await readVoucherIn(tx, header);
  // The first save stands before any line, as its own header and postings; its rows are not counted.
  const first = savePlannedMasterIn(tx, header, reads.plan);
  await postVoucherIn(tx, first.record, reads.postings);
  const writes: WriteResult[] = [];
  const added = lines.map((line) => {
    const stored = insertVoucherLineIn(tx, onHeader(line as VoucherLineRecord, first.record));
    writes.push(stored.write, ...applyStockNewLineIn(tx, first.record, stored.record));
    return stored.record;
  });
  const r = first.record;
  const numbered: VoucherReads = {
    ...reads,
    plan: { stored: { id: r.id, is_active: r.is_active, sl_no: r.sl_no, fy: r.fy, vch_no: r.vch_no, create_on: r.create_on, create_by: r.create_by }, number: null },
  };
  const items = [...reads.lines, ...added].filter(isLive);
  const saved = upsertPlannedMasterIn(tx, computeVoucherTotals(items, first.record), numbered.plan);
  writes.push(saved.write, ...(await postVoucherIn(tx, saved.record, reads.postings)));
  return { master: saved.record, items, writes, added };
}

export async function updateAllItemsIn(tx: UnitOfWork, header: VoucherMaster, lines: readonly VoucherLineRecord[]): Promise<VoucherAction> {
  const reads = await readVoucherIn(tx, header);
  const writes: WriteResult[] = [];
  const written = new Map<string, VoucherLineRecord>();
  for (const line of lines) {
    const stored = reads.lines.find((l) => l.id === text(line.id));
    if (!stored) throw new Error(`the voucher line ${text(line.id)} was not found`);
    const update = updateVoucherLineIn(tx, onHeader(line, header));
    writes.push(update.write, ...applyStockEditedLineIn(tx, header, counted(update.record), counted(stored)));
    written.set(stored.id, update.record);
  }
  return finish(tx, header, reads.lines.map((l) => written.get(l.id) ?? l), reads, writes);
}

export async function updateMasterIn(tx: UnitOfWork, header: VoucherMaster): Promise<VoucherAction> {
  const reads = await readVoucherIn(tx, header);
  const plan = reads.plan;
  const saved = upsertPlannedMasterIn(tx, computeVoucherTotals(reads.lines.filter(isLive), header), plan);
  const writes = [saved.write, ...(await postVoucherIn(tx, saved.record, reads.postings))];
  return { master: saved.record, items: reads.lines.filter(isLive), writes };
}
