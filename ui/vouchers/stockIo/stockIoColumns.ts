// What the two stock IO pages' cells show and what their search looks in.
import { formatDate } from '../../db/formats';
import { num, text } from '../../db/values';
import type { MovementRow, StockIoSummaryRow } from './stockIo';
import { formatScaledQty } from './stockIoFigures';

/** A text cell that is empty in the view shows "-". */
export const orDash = (value: unknown): string => text(value) || '-';

export const movementDate = (row: MovementRow): string => formatDate(row.long_date);

/** The line's quantity in the column of its direction, empty in the other. */
export const movementQty = (row: MovementRow, direction: 'I' | 'O'): string =>
  row.io_type === direction ? formatScaledQty(num(row.qnty_shipped), text(row.unit), num(row.unit_decimal)) : '';

export const summaryQty = (row: StockIoSummaryRow, quantity: number): string => formatScaledQty(quantity, text(row.unit), num(row.unit_decimal));

/** The one-item page searches voucher number, type and party; the summary the item name. */
export const MOVEMENT_SEARCH = ['vch_no', 'vch_type_name', 'ledger_name'] as const satisfies readonly (keyof MovementRow)[];
export const SUMMARY_SEARCH = ['item_name'] as const satisfies readonly (keyof StockIoSummaryRow)[];
