// Dining tables: reads and writers.
//
// Reads (rows in the database's order):
//   getTable(id)            any is_active, so also the hidden take-away table; row or null
//   listActiveTables()      live tables (view_restro_table)
//   listAllTables()         live and de-activated, never hidden
//   listInactiveTables()    de-activated only
//   listVacantTables()      live tables with status 0
//   listOccupiedTables()    live tables with status 1
// Writers (answer rows written, 0 on failure):
//   addTable(record)                 gives the record its id and creation stamp, inserts it whole
//   addHiddenTable(id, name)         a hidden ("H") table named and typed `name`
//   updateTable(id, record)          name, type and is_active, with the change stamp
//   refreshTableTotal(record)        recomputes curr_value and status from the pending lines and
//                                    writes those two only; the record takes the new values
//   clearTable(record)               CLEAR of a billed table: invoice_id emptied and refreshed
//                                    (pending tickets make it occupied again, else it is empty)
// Inside a unit of work of another writer: refreshTableIn(tx, record) and
// refreshTicketTableIn(tx, kotId), then takeTotals(record, refresh) after the commit.

import {
  QueryBuilder,
  TableNames,
  ViewNames,
  changeStamp,
  creationStamp,
  insertRow,
  unitOfWork,
  updateRows,
  type UnitOfWork,
  type WriteResult,
} from '../db';
import { newId } from '../session/ids';
import { KotStatus, TableStatus } from './codes';
import { blankTable, num, type TableRecord } from './records';

const rowsOrNone = <T>(rows: T[] | undefined): T[] => rows ?? [];

export function getTable(id: string): Promise<TableRecord | null> {
  return new QueryBuilder().from(TableNames.RESTRO_TABLES).get<TableRecord>(id);
}

export async function listActiveTables(): Promise<TableRecord[]> {
  return rowsOrNone(await new QueryBuilder().from(ViewNames.VIEW_RESTRO_TABLE).getRows<TableRecord>());
}

export async function listAllTables(): Promise<TableRecord[]> {
  return rowsOrNone(await new QueryBuilder().from(TableNames.RESTRO_TABLES).where('is_active IN (?, ?)', ['Y', 'N']).getRows<TableRecord>());
}

export async function listInactiveTables(): Promise<TableRecord[]> {
  return rowsOrNone(await new QueryBuilder().from(TableNames.RESTRO_TABLES).where('is_active = ?', ['N']).getRows<TableRecord>());
}

export async function listVacantTables(): Promise<TableRecord[]> {
  return rowsOrNone(await new QueryBuilder().from(ViewNames.VIEW_RESTRO_TABLE).where('status = ?', [TableStatus.EMPTY]).getRows<TableRecord>());
}

export async function listOccupiedTables(): Promise<TableRecord[]> {
  return rowsOrNone(await new QueryBuilder().from(ViewNames.VIEW_RESTRO_TABLE).where('status = ?', [TableStatus.OCCUPIED]).getRows<TableRecord>());
}

export async function addTable(record: Partial<TableRecord>): Promise<number> {
  try {
    record.id = newId(TableNames.RESTRO_TABLES);
    Object.assign(record, creationStamp());
  } catch (error) {
    console.error({ err: 'Error in adding a table', error });
    return 0;
  }
  return insertRow(TableNames.RESTRO_TABLES, record);
}

export function addHiddenTable(id: string, name: string): Promise<number> {
  const record: TableRecord = { ...blankTable(), id, table_name: name, table_type: name, ...creationStamp(), is_active: 'H' };
  return insertRow(TableNames.RESTRO_TABLES, record);
}

export function updateTable(id: string, record: Pick<TableRecord, 'table_name' | 'table_type' | 'is_active'>): Promise<number> {
  const values = { table_name: record.table_name, table_type: record.table_type, is_active: record.is_active, ...changeStamp() };
  return updateRows(TableNames.RESTRO_TABLES, values, { id });
}

/** What a table's pending lines make of it. */
export interface TableTotal {
  curr_value: number;
  status: number;
}

/** A refresh queued in a unit of work: its write, and the totals it stored (both readable after commit). */
export interface TableRefresh {
  write: WriteResult;
  totals: { readonly rows: TableTotal[] };
}

const TABLES = TableNames.RESTRO_TABLES;

// The refreshed fields, computed in SQL from the pending lines so that the
// writes queued before it in the same unit count. A table is occupied while
// any pending line stands on it, whatever the amount: a ticket that totals
// 0 still holds its table.
const PENDING_LINES = `FROM ${ViewNames.VIEW_KOT_ITEMS} WHERE kot_status < ? AND table_id = ${TABLES}.id`;
const REFRESHED =
  `curr_value = (SELECT coalesce(sum(amount), 0) ${PENDING_LINES}), ` +
  `status = CASE WHEN EXISTS (SELECT 1 ${PENDING_LINES}) THEN ? ELSE ? END`;
const REFRESHED_PARAMS = [KotStatus.INVOICED, KotStatus.INVOICED, TableStatus.OCCUPIED, TableStatus.EMPTY];

export interface RefreshOptions {
  /** Empty the table's invoice reference (CLEAR). */
  clearInvoice?: boolean;
  /** Empty it only while it names this voucher (the voucher is being deleted). */
  clearInvoiceOf?: string;
}

/**
 * Queues the refresh of the table inside `tx`: only `curr_value` and
 * `status` are written (and `invoice_id` emptied when clearing), so nothing
 * else of the table that changed meanwhile is overwritten. A table that no
 * row holds fails the unit: nothing may claim to have refreshed it. The
 * caller's record is left alone; hand it the totals with `takeTotals` after
 * the commit.
 */
export function refreshTableIn(tx: UnitOfWork, record: Partial<TableRecord>, options: RefreshOptions = {}): TableRefresh {
  const id = record.id;
  if (typeof id !== 'string' || id === '') throw new Error('a table without an id cannot be refreshed');
  const [clear, clearParams] = options.clearInvoice
    ? ['invoice_id = ?, ', ['']]
    : options.clearInvoiceOf
      ? ["invoice_id = CASE WHEN invoice_id = ? THEN '' ELSE invoice_id END, ", [options.clearInvoiceOf]]
      : ['', []];
  const write = tx.runSQL(`UPDATE ${TABLES} SET ${clear}${REFRESHED} WHERE id = ?`, [...clearParams, ...REFRESHED_PARAMS, id], {
    mustChange: `the dining table ${id}`,
  });
  const totals = tx.readBack<TableTotal>(`SELECT curr_value, status FROM ${TABLES} WHERE id = ?`, [id]);
  return { write, totals };
}

/** Queues the refresh of the table that the ticket's header names, when there is one. */
export function refreshTicketTableIn(tx: UnitOfWork, kotId: string): WriteResult {
  return tx.runSQL(`UPDATE ${TABLES} SET ${REFRESHED} WHERE id = (SELECT table_id FROM ${TableNames.RESTRO_KOT_MASTER} WHERE id = ?)`, [
    ...REFRESHED_PARAMS,
    kotId,
  ]);
}

/** Hands the committed refresh's totals to the caller's record. */
export function takeTotals(target: Partial<TableRecord>, refresh: TableRefresh): void {
  const [totals] = refresh.totals.rows;
  if (!totals) return;
  target.curr_value = num(totals.curr_value);
  target.status = num(totals.status);
}

async function refreshed(record: Partial<TableRecord>, options: RefreshOptions): Promise<number> {
  try {
    const refresh = await unitOfWork((tx) => refreshTableIn(tx, record, options));
    takeTotals(record, refresh);
    if (options.clearInvoice) record.invoice_id = '';
    return refresh.write.rowsAffected;
  } catch (error) {
    console.error({ err: 'Error in refreshing a table', table: record.id, error });
    return 0;
  }
}

export function refreshTableTotal(record: Partial<TableRecord>): Promise<number> {
  return refreshed(record, {});
}

export function clearTable(record: Partial<TableRecord>): Promise<number> {
  return refreshed(record, { clearInvoice: true });
}
