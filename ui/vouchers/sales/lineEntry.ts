// What the sales line editor's fields mean: a whole quantity of at least 1
// and a price with taxes, within the ceilings every stored amount keeps to.
import { checkPrice, checkQuantity, firstProblem, formatAmount, toPaise } from '../../db/formats';

/** The whole-number value of the quantity text; 0 when it is not a number. */
export function wholeQuantity(typed: string): number {
  const n = Number.parseInt(typed.trim(), 10);
  return Number.isFinite(n) ? n : 0;
}

/** The editor's "Amount": whole quantity times the price, as text. */
export function lineAmountText(qntyText: string, priceText: string): string {
  return formatAmount(wholeQuantity(qntyText) * toPaise(priceText));
}

export function lineEntry(qntyText: string, priceText: string): { qnty: number; priceIncl: number } | { error: string } {
  const typed = qntyText.trim();
  const qnty = Number(typed);
  if (typed === '' || !Number.isInteger(qnty) || qnty < 1) return { error: 'Quantity must be a whole number of at least 1' };
  const priceIncl = toPaise(priceText);
  const problem = firstProblem(checkQuantity(qnty), checkPrice(priceIncl));
  return problem !== '' ? { error: problem } : { qnty, priceIncl };
}
