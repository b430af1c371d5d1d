// Ticket writers. Each runs as one unit of work: it commits whole or changes
// nothing, and then answers failure (null or 0) after logging the error.
// The caller's records and setters are touched only after a commit.
//
//   insertKot(lines, header, table, type, { forPrint })
//       numbers and stores a new ticket with its lines and refreshes its table, all in
//       one transaction sent as one call; answers { master, items } as stored, or null,
//       and hands the table's new total and status to `table`. The serial is computed
//       in SQL by the header's insert. With `forPrint` the answer also carries the
//       ticket as the kitchen template reads it, read in the same transaction.
//   deleteKot(kotId, reason)
//       header and all its lines become is_active "N", the reason in kot_note, and the
//       ticket's table is refreshed; header + line rows
//   setKotWaiter(kotId, waiter)
//       waiter_id and waiter_name of the header; rows written
//   updateKotLineQty(lines, edited, header, table, setLines, setHeader)
//       stores the edited line's quantity and amount, the header's new totals and the
//       table's refreshed total; hands the new list and header to the page; line + header rows
//   deleteKotLine(lines, line, header, table, setLines, setHeader)
//       removes the line, re-totals the header (or deletes the ticket when it was the last
//       line, answering -1) and refreshes the table; line + header + refresh rows

import { TableNames, changeStamp, creationStamp, logged, rowsWritten, unitOfWork, updateRows, type UnitOfWork, type WriteResult } from '../db';
import { financialYearOf } from '../db/formats';
import { newId } from '../session/ids';
import { currentUserId } from '../session/storage';
import { KotStatus, kotTypeName } from './codes';
import { kotItemsStatement, sumKotLines } from './kots';
import { kotNumberSql } from './numbering';
import { num, text, type KotHeader, type KotLine, type KotLineView, type TableRecord, type WaiterRecord } from './records';
import { refreshTableIn, refreshTicketTableIn, takeTotals } from './tables';

export interface SavedKot {
  master: KotHeader;
  items: KotLine[];
  /** With `forPrint`: the stored header and the ticket's line view rows, as `getKot` and `listKotItems` read them. */
  stored?: { header: KotHeader; items: KotLineView[] };
}

type TableRef = Partial<TableRecord> & Pick<TableRecord, 'id' | 'table_name'>;

export async function insertKot(
  lines: readonly Partial<KotLine>[],
  header: Partial<KotHeader>,
  table: TableRef,
  type: number | string,
  options: { forPrint?: boolean } = {},
): Promise<SavedKot | null> {
  try {
    if (lines.length === 0) throw new Error('a ticket needs at least one line');
    const { saved, refresh, stored } = await unitOfWork((tx) => {
      const now = Date.now();
      const label = financialYearOf(now);
      const stamp = creationStamp(now);
      const master: KotHeader = {
        ...(header as KotHeader),
        id: newId(TableNames.RESTRO_KOT_MASTER),
        long_date: now,
        fyear: label,
        kot_sl_no: 0,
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
          kot_sl_no: 0,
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
      // The lines carry their header's serial, read from the header row inserted just before.
      const headerSerial = { kot_sl_no: { sql: `SELECT kot_sl_no FROM ${TableNames.RESTRO_KOT_MASTER} WHERE id = ?`, params: [master.id] } };
      tx.insertRow(TableNames.RESTRO_KOT_MASTER, master, { mustChange: 'the new ticket', computed: { kot_sl_no: kotNumberSql(label) } });
      for (const item of items) tx.insertRow(TableNames.RESTRO_KOT_ITEMS, item, { mustChange: 'a new ticket line', computed: headerSerial });
      const refresh = refreshTableIn(tx, table);
      const storedHeader = tx.readBack<KotHeader>(`SELECT * FROM ${TableNames.RESTRO_KOT_MASTER} WHERE id = ?`, [master.id]);
      const itemsStatement = kotItemsStatement(master.id);
      const storedItems = options.forPrint ? tx.readBack<KotLineView>(itemsStatement.query, itemsStatement.params) : null;
      return { saved: { master, items }, refresh, stored: { header: storedHeader, items: storedItems } };
    });
    // The header's insert had to store a row, so the read in its transaction finds it.
    const row = stored.header.rows[0];
    saved.master.kot_sl_no = num(row?.kot_sl_no);
    for (const item of saved.items) item.kot_sl_no = saved.master.kot_sl_no;
    takeTotals(table, refresh);
    const result: SavedKot = saved;
    if (row && stored.items) result.stored = { header: row, items: stored.items.rows };
    return result;
  } catch (error) {
    logged('saving a ticket', error);
    return null;
  }
}

export async function deleteKot(kotId: string, reason: string): Promise<number> {
  try {
    const [header, lines] = await unitOfWork((tx) => {
      const stamp = changeStamp();
      const writes = [
        tx.updateRows(TableNames.RESTRO_KOT_MASTER, { kot_note: reason, ...stamp, is_active: 'N' }, { id: kotId }, { mustChange: `the ticket ${kotId}` }),
        tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { ...stamp, is_active: 'N' }, { kot_master_id: kotId }),
      ];
      refreshTicketTableIn(tx, kotId);
      return writes;
    });
    return rowsWritten(header, lines);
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

function writeHeader(tx: UnitOfWork, header: HeaderLike, values: Record<string, unknown>): WriteResult {
  return tx.updateRows(TableNames.RESTRO_KOT_MASTER, values, { id: header.id }, { mustChange: `the ticket ${header.id}` });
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
    const { writes, refresh } = await unitOfWork((tx) => ({
      writes: [
        tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { amount: line.amount, qnty_billed: qnty, ...stamp }, { id: line.id }, { mustChange: `the ticket line ${line.id}` }),
        writeHeader(tx, header, { total_qnty: newHeader.total_qnty, total_amount: newHeader.total_amount, ...stamp }),
      ],
      refresh: refreshTableIn(tx, table),
    }));
    takeTotals(table, refresh);
    setLines(newLines);
    setHeader(newHeader);
    return rowsWritten(...writes);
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
    const { writes, refresh } = await unitOfWork((tx) => {
      const stamp = changeStamp();
      const lineWrite = tx.updateRows(TableNames.RESTRO_KOT_ITEMS, { ...stamp, is_active: 'N' }, { id: line.id }, { mustChange: `the ticket line ${line.id}` });
      // The last line takes its ticket with it, without a reason.
      const headerWrite =
        remaining.length === 0
          ? writeHeader(tx, header, { ...stamp, is_active: 'N' })
          : writeHeader(tx, header, { total_qnty: newHeader.total_qnty, total_amount: newHeader.total_amount });
      return { writes: [lineWrite, headerWrite], refresh: refreshTableIn(tx, table) };
    });
    takeTotals(table, refresh);
    setLines(remaining);
    setHeader(newHeader);
    return remaining.length === 0 ? -1 : rowsWritten(...writes, refresh.write);
  } catch (error) {
    logged('deleting a ticket line', error);
    return 0;
  }
}
