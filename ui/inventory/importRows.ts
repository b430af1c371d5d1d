// One data row of an item import: the checks that refuse it, and its split
// into item master fields and price row fields. Only the type's own columns
// are read from a row.
import { checkPrice, checkRate, toPaise } from '../db/formats';
import { cellOf, type SheetRow } from './importFile';
import { MASTER_COLUMNS, MONEY_COLUMNS, PRICE_COLUMNS } from './importSpecs';
import { PRIMARY_VARIANT_NAME } from './records';
import { applyUnitDefaults, priceExclFromIncl, taxAmount } from './units';

type Fields = Record<string, unknown>;

const withoutCommas = (cell: string): string => cell.replace(/,/g, '');
const NUMERIC_MASTER = new Set(['item_type', 'item_tag', 'hsn_code']);
const PRICES: readonly string[] = ['mrp', 'price_incl_tax', 'price_excl_tax'];

/** The reasons a row of a valid file is refused; none for a row that imports. */
export function checkItemRow(row: SheetRow): string[] {
  const errors: string[] = [];
  if (cellOf(row, 'unit') === '') errors.push('unit is required');
  const hsn = cellOf(row, 'hsn_code');
  if (hsn !== '' && !Number.isSafeInteger(Number(withoutCommas(hsn)))) errors.push('hsn_code must be a whole number');
  for (const column of MONEY_COLUMNS) {
    const cell = cellOf(row, column);
    if (cell === '') continue;
    const value = Number(withoutCommas(cell));
    if (value < 0) {
      errors.push(`${column} cannot be negative`);
      continue;
    }
    // The same ceilings as the price editors, so no import stores what a page could not.
    const hundredths = toPaise(value);
    const problem = PRICES.includes(column) ? checkPrice(hundredths, column) : checkRate(hundredths, column);
    if (problem) errors.push(problem);
  }
  return errors;
}

export interface SplitRow {
  master: Fields;
  price: Fields;
}

/**
 * The price fields completed by the pricing rule: a row that gives one of the
 * two prices gets the other, and the tax amounts are worked out on the price
 * before tax. A row that gives both keeps both.
 */
function pricedByRule(price: Fields, given: ReadonlySet<string>): void {
  const rates = Number(price.gst_p ?? 0) + Number(price.vat_p ?? 0) + Number(price.service_p ?? 0);
  const hasExcl = given.has('price_excl_tax');
  const hasIncl = given.has('price_incl_tax');
  if (!hasExcl && !hasIncl) return;
  if (!hasExcl) price.price_excl_tax = Math.round(priceExclFromIncl(Number(price.price_incl_tax), rates));
  const excl = Number(price.price_excl_tax);
  price.gst_a = taxAmount(excl, Number(price.gst_p ?? 0));
  price.vat_a = taxAmount(excl, Number(price.vat_p ?? 0));
  price.service_a = taxAmount(excl, Number(price.service_p ?? 0));
  if (!hasIncl) price.price_incl_tax = excl + (price.gst_a as number) + (price.vat_a as number) + (price.service_a as number);
}

/** The row divided into master fields and price fields; an empty cell gives no field. */
export function splitItemRow(row: SheetRow): SplitRow {
  const master: Fields = {};
  for (const column of MASTER_COLUMNS) {
    const cell = cellOf(row, column);
    if (cell === '') continue;
    master[column] = NUMERIC_MASTER.has(column) ? Number(withoutCommas(cell)) : cell.trim();
  }
  if (typeof master.unit === 'string') master.unit = master.unit.toUpperCase();
  applyUnitDefaults(master);
  if (master.item_name !== undefined) master.item_name = String(master.item_name).toUpperCase();
  for (const column of ['group_name', 'cat_name']) if (master[column] !== undefined) master[column] = String(master[column]).toUpperCase();
  master.stock ??= 'Y';

  const price: Fields = {};
  const given = new Set<string>();
  for (const column of PRICE_COLUMNS) {
    const cell = cellOf(row, column);
    if (cell === '') continue;
    given.add(column);
    price[column] = column === 'variant_name' ? cell.trim() : toPaise(Number(withoutCommas(cell)));
  }
  price.variant_name ??= PRIMARY_VARIANT_NAME;
  for (const column of ['item_code', 'item_name', 'item_type', 'hsn_code', 'group_name', 'cat_name', 'unit', 'alt_unit', 'unit_conversion', 'unit_decimal']) {
    if (master[column] !== undefined) price[column] = master[column];
  }
  pricedByRule(price, given);
  return { master, price };
}

/** A name as the category look-ups compare it. */
export const lookupName = (value: unknown): string => String(value ?? '').trim().toUpperCase();

/** True when the row's variant is the item's plain price. */
export const isPlainVariant = (name: unknown): boolean => lookupName(name) === '' || lookupName(name) === PRIMARY_VARIANT_NAME;
