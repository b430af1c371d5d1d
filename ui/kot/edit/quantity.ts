// The quantity typed in the change-quantity dialog. A line keeps a whole
// count of at least 1; anything else is refused with a message, so a typed
// 0, a fraction or a stray letter never reaches the ticket.

export const QUANTITY_RULE = 'Quantity must be a whole number of at least 1';

const WHOLE = /^\s*\d+\s*$/;

/** The typed text as a count for the dialog's total: text that is not a whole number counts 0. */
export function typedQuantity(typed: string): number {
  if (!WHOLE.test(typed)) return 0;
  const n = Number(typed);
  return Number.isSafeInteger(n) ? n : 0;
}

/** The quantity to store, or the message that says why the text is not one. */
export function checkQuantity(typed: string): { qty: number } | { error: string } {
  const n = typedQuantity(typed);
  return n >= 1 ? { qty: n } : { error: QUANTITY_RULE };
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
