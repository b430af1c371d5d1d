// The supplier and bill details of a purchase header as the supplier panel
// shows them and the supplier dialog changes them. Three texts of the
// dialog are held in memory only, until the next store of the header
// carries them (`MEMORY_FIELDS`); every other change stores the header.
import { formatDate, isoDate } from '../../db/formats';
import { text } from '../../db/values';
import { dayBound } from '../../frame/period';
import type { VoucherMaster } from '../records';

/** The texts the dialog keeps in memory while typed; leaving "Suppl. Inv. No." or "Order No." stores them. */
export const MEMORY_FIELDS = ['bill_no', 'ledger_addr', 'order_no'] as const;
export type MemoryField = (typeof MEMORY_FIELDS)[number];
export type MemoryTexts = Record<MemoryField, string>;

export const memoryTexts = (m: Pick<VoucherMaster, MemoryField>): MemoryTexts => ({
  bill_no: text(m.bill_no),
  ledger_addr: text(m.ledger_addr),
  order_no: text(m.order_no),
});

/** Whether the header carries other memory texts than `texts`. */
export const lacksTexts = (m: Pick<VoucherMaster, MemoryField>, texts: MemoryTexts): boolean =>
  MEMORY_FIELDS.some((f) => text(m[f]) !== texts[f]);

/** The local midnight of a stored yyyy-mm-dd text that names a real day (not 2025-02-30), else null. */
function dayOf(value: unknown): number | null {
  const typed = text(value);
  const day = dayBound(typed, false);
  return !Number.isNaN(day) && isoDate(day) === typed ? day : null;
}

/** A bill date that reads as a date as dd-mm-yyyy; anything else as typed. */
export function shownBillDate(value: unknown): string {
  const day = dayOf(value);
  return day === null ? text(value) : formatDate(day);
}

/** The date input's value for a stored text: the text when it is a yyyy-mm-dd day, else empty. */
export function dateInputValue(value: unknown): string {
  return dayOf(value) === null ? '' : text(value);
}
