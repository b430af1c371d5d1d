// Turning a table's pending tickets into one sales invoice, as ONE unit of
// work: the pending lines are read inside the unit, so no ticket saved or
// moved meanwhile can be half-billed; the voucher (numbered, with its lines,
// stock moves and postings) and the marking of exactly the tickets whose
// lines it bills, and of the table, commit together or not at all.
//
//   invoiceTable(tableId, type, onProgress)
//       answers the stored voucher header, or null when there is nothing to invoice
//       (no pending line, or none whose price row still exists); rejects with the
//       failing step's message, nothing written (a type without a setup row included).
//       One conversion per table at a time: a second call while one runs answers the
//       same outcome, so two pages opened together make one voucher.

import { QueryBuilder, TableNames, ViewNames, unitOfWork, type UnitOfWork } from '../../db';
import { text } from '../../db/values';
import type { PriceRow } from '../../inventory/records';
import { newVoucher } from '../newVoucher';
import type { VoucherMaster } from '../records';
import { addAllItemsIn } from '../voucherActions';
import { KotStatus } from '../../kot/codes';
import { markKotsInvoicedIn } from '../../kot/kotMoves';
import type { KotLineView, TableRecord } from '../../kot/records';
import { invoiceLines, mergePendingLines } from './invoiceLines';

export type Progress = (percent: number) => void;

const running = new Map<string, Promise<VoucherMaster | null>>();

export function invoiceTable(tableId: string, type: number, onProgress: Progress = () => undefined): Promise<VoucherMaster | null> {
  const ongoing = running.get(tableId);
  if (ongoing) return ongoing;
  const job = convert(tableId, type, onProgress).finally(() => running.delete(tableId));
  running.set(tableId, job);
  return job;
}

async function selectIn<Row>(tx: UnitOfWork, query: QueryBuilder): Promise<Row[]> {
  const { query: sql, params } = query.buildQuery();
  return tx.select<Row>(sql, params);
}

async function priceRowsIn(tx: UnitOfWork, ids: readonly string[]): Promise<Map<string, PriceRow>> {
  if (ids.length === 0) return new Map();
  const where = `id IN (${ids.map(() => '?').join(', ')})`;
  const rows = await selectIn<PriceRow>(tx, new QueryBuilder().from(TableNames.RESTRO_INVENTORY_PRICE_N_STK).where(where, [...ids]));
  return new Map(rows.map((r) => [text(r.id), r]));
}

async function convert(tableId: string, type: number, onProgress: Progress): Promise<VoucherMaster | null> {
  const { master: fresh } = await newVoucher(type);
  const voucher = await unitOfWork(async (tx) => {
    const [table] = await selectIn<TableRecord>(tx, new QueryBuilder().from(TableNames.RESTRO_TABLES).where('id = ?', [tableId]));
    const pending = await selectIn<KotLineView>(
      tx,
      new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS).where('kot_status < ? AND table_id = ? ', [KotStatus.INVOICED, tableId]),
    );
    if (!table || pending.length === 0) return null;
    const header: VoucherMaster = { ...fresh, table_id: table.id, table_name: table.table_name };
    onProgress(30);
    const merged = mergePendingLines(pending);
    const prices = await priceRowsIn(tx, [...new Set(merged.map((l) => text(l.price_id)))]);
    const lines = invoiceLines(merged, prices, header);
    if (lines.length === 0) return null;
    onProgress(60);
    const done = await addAllItemsIn(tx, lines, header);
    const billed = [...new Set(pending.filter((l) => prices.has(text(l.price_id))).map((l) => text(l.kot_master_id)))];
    markKotsInvoicedIn(
      tx,
      billed.map((id) => ({ id })),
      done.master,
      table,
      true,
    );
    onProgress(80);
    return done.master;
  });
  onProgress(100);
  return voucher;
}
