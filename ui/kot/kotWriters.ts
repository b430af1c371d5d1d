// Ticket writers. Each runs as one unit of work: it commits whole or changes
// nothing, and then answers failure (null or 0) after logging the error.
// The caller's records and setters are touched only after a commit.
//
//   insertKot(lines, header, table, type)
//       numbers and stores a new ticket with its lines; answers { master, items } as
//       stored, or null. The serial is taken inside the same unit as the inserts.
//   deleteKot(kotId, reason)
//       header and all its lines become is_active "N", the reason in kot_note; rows written
//   setKotWaiter(kotId, waiter)
//       waiter_id and waiter_name of the header; rows written
//   updateKotLineQty(lines, edited, header, table, setLines, setHeader)
//       stores the edited line's quantity and amount, the header's new totals and the
//       table's refreshed total; hands the new list and header to the page; line + header rows
//   deleteKotLine(lines, line, header, table, setLines, setHeader)
//       removes the line, re-totals the header (or deletes the ticket when it was the last
//       line, answering -1) and refreshes the table; line + header + refresh rows
//
// Callers refresh the table themselves after insertKot and deleteKot
// (refreshTableTotal), as the floor pages do.

import { TableNames, unitOfWork, updateRows, type UnitOfWork } from '../db';
import { financialYearOf } from '../db/formats';
import { newId } from '../session/ids';
import { currentUserId } from '../session/storage';
import { KotStatus, kotTypeName } from './codes';
import { sumKotLines } from './kots';
import { takeKotNumber } from './numbering';
import { changeStamp, creationStamp, num, text, type KotHeader, type KotLine, type TableRecord, type WaiterRecord } from './records';
import { refreshTableIn, takeTotals } from './tables';
import { logged, one } from './writerSteps';

export interface SavedKot {
  master: KotHeader;
  items: KotLine[];
}

type TableRef = Pick<TableRecord, 'id' | 'table_name'>;

export async function insertKot(
  lines: readonly Partial<KotLine>[],
  header: Partial<KotHeader>,
  table: TableRef,
  type: number | string,
): Promise<SavedKot | null> {
  try {
    if (lines.length === 0) throw new Error('a ticket needs at least one line');
    return await unitOfWork(async (tx) => {
      const now = Date.now();
      const label = financialYearOf(now);
      const stamp = creationStamp(now);
      const master: KotHeader = {
        ...(header as KotHeader),
        id: newId(TableNames.RESTRO_KOT_MASTER),
        long_date: now,
        fyear: label,
        kot_sl_no: await takeKotNumber(tx, label),
        table_id: table.id,
        table_name: table.table_name,
        kot_type: Number(type),
        kot_type_name: kotTypeName(type),
        waiter_id: text(header.waiter_id) || currentUserId(),
        waiter_name: text(header.waiter_name),
        kot_status: KotStatus.CREATED,
        item_count: lines.length,
        total_qnty: 0,
        total_amount: 0,
        ...stamp,
      };
      const items = lines.map(
        (line): KotLine => ({
          ...(line as KotLine),
          id: newId(TableNames.RESTRO_KOT_ITEMS),
          kot_sl_no: master.kot_sl_no,
          table_id: table.id,
          table_name: table.table_name,
          kot_master_id: master.id,
          ...stamp,
        }),
      );
      for (const item of items) {
        master.total_qnty += num(item.qnty_billed);
        master.total_amount += num(item.amount);
      }
      await one(tx.insertRow(TableNames.RESTRO_KOT_MASTER, master), 'the new ticket');
      for (const item of items) await one(tx.insertRow(TableNames.RESTRO_KOT_ITEMS, item), 'a new ticket line');
      return { master, items };
    });
  } catch (error) {
    logged('saving a ticket', error);
    return null;
  }
}

export async function deleteKot(kotId: string, reason: string): Promise<number> {
  try {
    return await unitOfWork(async (tx) => {
      const stamp = changeStamp();
      const header = await one(
        tx.updateRows(TableNames.RESTRO_KOT_MASTER, { kot_note: reason, ...stamp, is_active: 'N' }, { id: kotId }),
        `the ticket ${kotId}`,
      );
      const lines = await tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { ...stamp, is_active: 'N' }, { kot_master_id: kotId });
      return header + lines;
    });
  } catch (error) {
    logged('deleting a ticket', error);
    return 0;
  }
}

export function setKotWaiter(kotId: string, waiter: Pick<WaiterRecord, 'id' | 'waiter_name'>): Promise<number> {
  return updateRows(TableNames.RESTRO_KOT_MASTER, { waiter_id: waiter.id, waiter_name: waiter.waiter_name, ...changeStamp() }, { id: kotId });
}

type LineLike = { id: string; qnty_billed: number; price: number; amount: number };
type HeaderLike = Pick<KotHeader, 'id' | 'total_qnty' | 'total_amount'>;

async function writeTotals(tx: UnitOfWork, header: HeaderLike, values: Record<string, unknown>): Promise<number> {
  return one(tx.updateRows(TableNames.RESTRO_KOT_MASTER, values, { id: header.id }), `the ticket ${header.id}`);
}

export async function updateKotLineQty<L extends LineLike, H extends HeaderLike>(
  lines: readonly L[],
  edited: L,
  header: H,
  table: Partial<TableRecord>,
  setLines: (lines: L[]) => void,
  setHeader: (header: H) => void,
): Promise<number> {
  const qnty = num(edited.qnty_billed);
  const line: L = { ...edited, qnty_billed: qnty, amount: qnty * num(edited.price) };
  const newLines = lines.map((l) => (l.id === line.id ? line : l));
  try {
    const stamp = changeStamp();
    const newHeader: H = { ...sumKotLines(newLines, header), ...stamp };
    const { rows, refreshed } = await unitOfWork(async (tx) => {
      const lineRows = await one(
        tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { amount: line.amount, qnty_billed: qnty, ...stamp }, { id: line.id }),
        `the ticket line ${line.id}`,
      );
      const headerRows = await writeTotals(tx, header, { total_qnty: newHeader.total_qnty, total_amount: newHeader.total_amount, ...stamp });
      const { table: refreshedTable } = await refreshTableIn(tx, table);
      return { rows: lineRows + headerRows, refreshed: refreshedTable };
    });
    takeTotals(table, refreshed);
    setLines(newLines);
    setHeader(newHeader);
    return rows;
  } catch (error) {
    logged('changing a ticket line', error);
    return 0;
  }
}

export async function deleteKotLine<L extends LineLike, H extends HeaderLike>(
  lines: readonly L[],
  line: Pick<L, 'id'>,
  header: H,
  table: Partial<TableRecord>,
  setLines: (lines: L[]) => void,
  setHeader: (header: H) => void,
): Promise<number> {
  const remaining = lines.filter((l) => l.id !== line.id);
  const newHeader = sumKotLines(remaining, header) as H;
  try {
    const { rows, refreshed } = await unitOfWork(async (tx) => {
      const stamp = changeStamp();
      const lineRows = await one(tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { ...stamp, is_active: 'N' }, { id: line.id }), `the ticket line ${line.id}`);
      if (remaining.length === 0) {
        // The last line takes its ticket with it, without a reason.
        await writeTotals(tx, header, { ...stamp, is_active: 'N' });
        const { table: emptied } = await refreshTableIn(tx, table);
        return { rows: -1, refreshed: emptied };
      }
      const headerRows = await writeTotals(tx, header, { total_qnty: newHeader.total_qnty, total_amount: newHeader.total_amount });
      const { rows: tableRows, table: refreshedTable } = await refreshTableIn(tx, table);
      return { rows: lineRows + headerRows + tableRows, refreshed: refreshedTable };
    });
    takeTotals(table, refreshed);
    setLines(remaining);
    setHeader(newHeader);
    return rows;
  } catch (error) {
    logged('deleting a ticket line', error);
    return 0;
  }
}
