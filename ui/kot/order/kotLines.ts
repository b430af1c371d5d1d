// The lines of a ticket being taken, in memory until it is saved. Each menu
// row (price-and-stock row) makes at most one line: adding the row again
// counts its line up.
//
//   lineText(row)                 the line's text: item name, plus the variant unless it is the plain price
//   newKotLine(row, id?)          a fresh line of quantity 1 at the row's price
//   addKotLine(row, lines)        { line, lines }: the row's line counted up, or appended
//   stepKotLine(id, lines, up)    { line, lines }: one up or one down; below 1 the line goes
// A count never passes the quantity ceiling, nor a line amount the amount
// ceiling: one more at the ceiling leaves the line as it is.

import { checkAmount, checkQuantity } from '../../db/formats';
import { num, text, blankKotItem, type KotLine } from '../records';

/** What a line needs of a menu row; search rows carry the price row's id as `id` too. */
export interface MenuRow {
  id: string;
  item_id: string;
  item_name: string;
  variant_group?: unknown;
  variant_name?: unknown;
  unit?: unknown;
  price_incl_tax: unknown;
}

/** The plain price of an item without variants stands in variant group "1". */
const PLAIN_VARIANT_GROUP = '1';

export function lineText(row: Pick<MenuRow, 'item_name' | 'variant_group' | 'variant_name'>): string {
  const name = text(row.item_name);
  return text(row.variant_group) === PLAIN_VARIANT_GROUP ? name : `${name} ${text(row.variant_name)}`;
}

/** The variant a tile shows under the item name: a blank for the plain price. */
export function tileVariant(row: Pick<MenuRow, 'variant_group' | 'variant_name'>): string {
  return text(row.variant_group) === PLAIN_VARIANT_GROUP ? ' ' : text(row.variant_name);
}

let lastTempId = 0;

/**
 * A temporary line id from the clock, never the same twice: two lines added
 * within one millisecond must stay two lines to step and remove.
 */
export function tempLineId(now: number = Date.now()): string {
  lastTempId = now > lastTempId ? now : lastTempId + 1;
  return String(lastTempId);
}

export function newKotLine(row: MenuRow, id: string = tempLineId()): KotLine {
  const price = num(row.price_incl_tax);
  return {
    ...blankKotItem(),
    id,
    item_id: text(row.item_id),
    price_id: text(row.id),
    item_name: lineText(row),
    qnty_billed: 1,
    unit: text(row.unit),
    price,
    amount: price,
  };
}

export interface LineChange {
  line: KotLine | null;
  lines: KotLine[];
}

/** The line at a new count, or the line unchanged when that count may not be stored. */
function counted(line: KotLine, qnty: number): KotLine {
  const amount = qnty * num(line.price);
  return checkQuantity(qnty) || checkAmount(amount) ? line : { ...line, qnty_billed: qnty, amount };
}

export function addKotLine(row: MenuRow, lines: readonly KotLine[]): LineChange {
  const priceId = text(row.id);
  const found = lines.find((l) => l.price_id === priceId);
  if (!found) {
    const line = newKotLine(row);
    return { line, lines: [...lines, line] };
  }
  // The price stays the one taken when the line was made.
  const line = counted(found, num(found.qnty_billed) + 1);
  return { line, lines: lines.map((l) => (l === found ? line : l)) };
}

export function stepKotLine(id: string, lines: readonly KotLine[], up: boolean): LineChange {
  const found = lines.find((l) => l.id === id);
  if (!found) return { line: null, lines: [...lines] };
  const qnty = num(found.qnty_billed) + (up ? 1 : -1);
  if (qnty < 1) return { line: null, lines: lines.filter((l) => l !== found) };
  const line = counted(found, qnty);
  return { line, lines: lines.map((l) => (l === found ? line : l)) };
}

export function totalQuantity(lines: readonly Pick<KotLine, 'qnty_billed'>[]): number {
  return lines.reduce((sum, l) => sum + num(l.qnty_billed), 0);
}

export function totalAmount(lines: readonly Pick<KotLine, 'amount'>[]): number {
  return lines.reduce((sum, l) => sum + num(l.amount), 0);
}
