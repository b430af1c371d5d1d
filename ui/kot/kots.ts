// Ticket reads (rows in the database's order; a failed list read gives no
// rows, except the two reads of an invoice's tickets, which throw so that the
// report of that invoice tells a failure from an invoice without tickets).
//
//   getKot(id)                        header row or null
//   listTableOpenKots(tableId)        the table's live tickets of status 0
//   listInvoiceKots(voucherId)        live tickets billed on the voucher
//   listTablePendingKotItems(tableId) line view rows of the table's pending tickets (status < 10)
//   listInvoiceKotItems(voucherId)    line view rows of the voucher
//   listKotItems(kotId)               line view rows of one ticket
//   sumKotLines(lines, header)        a copy of the header with total_qnty and total_amount of the lines

import { QueryBuilder, TableNames, ViewNames, type Statement } from '../db';
import { KotStatus } from './codes';
import { num, type KotHeader, type KotLineView } from './records';

const rowsOrNone = <T>(rows: T[] | undefined): T[] => rows ?? [];
function rowsOrThrow<T>(rows: T[] | undefined, what: string): T[] {
  if (!rows) throw new Error(`${what} could not be read`);
  return rows;
}

export function getKot(id: string): Promise<KotHeader | null> {
  return new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).get<KotHeader>(id);
}

export async function listTableOpenKots(tableId: string): Promise<KotHeader[]> {
  return rowsOrNone(
    await new QueryBuilder()
      .from(TableNames.RESTRO_KOT_MASTER)
      .where('table_id = ? and kot_status = ? and is_active = ?', [tableId, KotStatus.CREATED, 'Y'])
      .getRows<KotHeader>(),
  );
}

export async function listInvoiceKots(voucherId: string): Promise<KotHeader[]> {
  return rowsOrThrow(
    await new QueryBuilder().from(TableNames.RESTRO_KOT_MASTER).where('invoice_id = ? and is_active = ?', [voucherId, 'Y']).getRows<KotHeader>(),
    "the invoice's tickets",
  );
}

export async function listTablePendingKotItems(tableId: string): Promise<KotLineView[]> {
  return rowsOrNone(
    await new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS).where('kot_status < ? AND table_id = ? ', [KotStatus.INVOICED, tableId]).getRows<KotLineView>(),
  );
}

export async function listInvoiceKotItems(voucherId: string): Promise<KotLineView[]> {
  return rowsOrThrow(await new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS).where('invoice_id = ?', [voucherId]).getRows<KotLineView>(), "the invoice's ticket lines");
}

const kotItems = (kotId: string) => new QueryBuilder().from(ViewNames.VIEW_KOT_ITEMS).where('kot_master_id = ?', [kotId]);

export async function listKotItems(kotId: string): Promise<KotLineView[]> {
  return rowsOrNone(await kotItems(kotId).getRows<KotLineView>());
}

/** The statement `listKotItems` runs, for a read inside a unit of work. */
export const kotItemsStatement = (kotId: string): Statement => kotItems(kotId).buildQuery();

type Countable = { qnty_billed?: unknown; amount?: unknown };

export function sumKotLines<H extends object>(lines: readonly Countable[], header: H): H & { total_qnty: number; total_amount: number } {
  let qnty = 0;
  let amount = 0;
  for (const line of lines) {
    qnty += num(line.qnty_billed);
    amount += num(line.amount);
  }
  return { ...header, total_qnty: qnty, total_amount: amount };
}
