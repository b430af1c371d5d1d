// The quantity typed in the change-quantity dialog. A line keeps a whole
// count of at least 1, within the quantity ceiling, and its amount within the
// amount ceiling; anything else is refused with a message, so a typed 0, a
// fraction, a stray letter or a count no kitchen means never reaches the ticket.
import { checkAmount, checkQuantity, firstProblem } from '../../db/formats';

export const QUANTITY_RULE = 'Quantity must be a whole number of at least 1';

const WHOLE = /^\s*\d+\s*$/;

/** The typed text as a count for the dialog's total: text that is not a whole number counts 0. */
export function typedQuantity(typed: string): number {
  if (!WHOLE.test(typed)) return 0;
  const n = Number(typed);
  return Number.isSafeInteger(n) ? n : 0;
}

/** The quantity to store for a line of this price, or the message that says why the text is not one. */
export function checkTypedQuantity(typed: string, price: number): { qty: number } | { error: string } {
  if (!WHOLE.test(typed)) return { error: QUANTITY_RULE };
  // Read as a plain number, so a count past the safe integers is still "too many".
  const n = Number(typed);
  if (n < 1) return { error: QUANTITY_RULE };
  const error = firstProblem(checkQuantity(n), checkAmount(price * n));
  return error ? { error } : { qty: n };
}

/** Plus: one more than what is typed (text that is no count starts from 0). */
export function quantityUp(typed: string): number {
  return typedQuantity(typed) + 1;
}

/** Minus: one less, never below 1. */
export function quantityDown(typed: string): number {
  const n = typedQuantity(typed);
  return n > 1 ? n - 1 : Math.max(n, 1);
}
