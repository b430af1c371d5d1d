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
//   refreshTableTotal(record)        recomputes curr_value and status from the pending lines
//                                    and writes the record whole; the record takes the new values
//   clearTable(record)               CLEAR of a billed table: status 0, curr_value 0, invoice_id
//                                    emptied, then refreshed (pending tickets make it occupied again)
// Inside a unit of work of another writer: refreshTableIn(tx, record).

import { QueryBuilder, TableNames, ViewNames, insertRow, pickColumns, unitOfWork, updateRows, type UnitOfWork } from '../db';
import { newId } from '../session/ids';
import { TableStatus } from './codes';
import { blankTable, changeStamp, creationStamp, num, type TableRecord } from './records';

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

const PENDING_TOTAL =
  `SELECT coalesce(sum(amount), 0) AS total, count(*) AS lines FROM ${ViewNames.VIEW_KOT_ITEMS} WHERE kot_status < ? and table_id = ?`;

/**
 * The table's pending total and status. A table is occupied while any
 * pending line stands on it, whatever the amount: a ticket that totals 0
 * still holds its table.
 */
export async function pendingTotalIn(tx: UnitOfWork, tableId: string): Promise<TableTotal> {
  const rows = await tx.select<{ total: unknown; lines: unknown }>(PENDING_TOTAL, [10, tableId]);
  const total = num(rows[0]?.total);
  const lines = num(rows[0]?.lines);
  return { curr_value: total, status: lines > 0 ? TableStatus.OCCUPIED : TableStatus.EMPTY };
}

/**
 * Refreshes the table inside `tx` and answers the record as written (the
 * caller's record is left alone until the unit has committed). A table that
 * no row holds fails the unit: nothing may claim to have refreshed it.
 */
export async function refreshTableIn(tx: UnitOfWork, record: Partial<TableRecord>): Promise<{ rows: number; table: Partial<TableRecord> }> {
  const id = record.id;
  if (typeof id !== 'string' || id === '') throw new Error('a table without an id cannot be refreshed');
  const table = { ...record, ...(await pendingTotalIn(tx, id)) };
  const values: Record<string, unknown> = pickColumns(table, TableNames.RESTRO_TABLES);
  delete values.id;
  const rows = await tx.updateRows(TableNames.RESTRO_TABLES, values, { id });
  if (rows === 0) throw new Error(`no dining table ${id}`);
  return { rows, table };
}

/** Hands the refreshed values back to the caller's record. */
export function takeTotals(target: Partial<TableRecord>, refreshed: Partial<TableRecord>): void {
  target.curr_value = refreshed.curr_value;
  target.status = refreshed.status;
}

export async function refreshTableTotal(record: Partial<TableRecord>): Promise<number> {
  try {
    const { rows, table } = await unitOfWork((tx) => refreshTableIn(tx, record));
    takeTotals(record, table);
    return rows;
  } catch (error) {
    console.error({ err: 'Error in refreshing a table', table: record.id, error });
    return 0;
  }
}

export function clearTable(record: Partial<TableRecord>): Promise<number> {
  record.status = TableStatus.EMPTY;
  record.curr_value = 0;
  record.invoice_id = '';
  return refreshTableTotal(record);
}
