// The rules of the pricing page, kept apart from its drawing: the derived
// sale price, what the six typed fields show, and removing a row.
import { checkPrice, checkRate, formatAmount, toPaise } from '../db/formats';
import { PRIMARY_VARIANT_ID, PRIMARY_VARIANT_NAME, UNSAVED_ROW_ID, blankPrimaryRow, num, type PriceRow } from './records';
import { taxAmount } from './units';

/** The row with its three tax amounts and its price with tax worked out from the price before tax. */
export function withDerivedPrice<T extends PriceRow>(row: T): T {
  const excl = num(row.price_excl_tax);
  const gst_a = taxAmount(excl, num(row.gst_p));
  const vat_a = taxAmount(excl, num(row.vat_p));
  const service_a = taxAmount(excl, num(row.service_p));
  return { ...row, gst_a, vat_a, service_a, price_incl_tax: excl + gst_a + vat_a + service_a };
}

/** The inputs whose typing re-derives the price with tax. */
export type DerivingField = 'price_excl_tax' | 'gst_p' | 'vat_p' | 'service_p';

export interface PriceTexts {
  mrp: string;
  price_excl_tax: string;
  price_incl_tax: string;
  gst_p: string;
  vat_p: string;
  service_p: string;
}

export function priceTexts(row: PriceRow): PriceTexts {
  return {
    mrp: formatAmount(row.mrp),
    price_excl_tax: formatAmount(row.price_excl_tax),
    price_incl_tax: formatAmount(row.price_incl_tax),
    gst_p: formatAmount(row.gst_p),
    vat_p: formatAmount(row.vat_p),
    service_p: formatAmount(row.service_p),
  };
}

/** The fields SAVE ALL checks, with the labels their messages start with. */
export const CHECKED_PRICE_FIELDS = [
  ['mrp', 'MRP', checkPrice],
  ['price_excl_tax', 'Sale Price (Excl. Tax)', checkPrice],
  ['gst_p', 'GST %', checkRate],
  ['vat_p', 'VAT %', checkRate],
  ['service_p', 'SRV %', checkRate],
] as const;

export type CheckedPriceField = (typeof CHECKED_PRICE_FIELDS)[number][0];
export type PriceProblems = Partial<Record<CheckedPriceField, string>>;

/** What a row may not store as it is: a message per field, none when it may. */
export function priceRowProblems(row: PriceRow): PriceProblems {
  const problems: PriceProblems = {};
  for (const [field, label, check] of CHECKED_PRICE_FIELDS) {
    const message = check(num(row[field]), label);
    if (message) problems[field] = message;
  }
  return problems;
}

/** The first row that may not be stored, with its messages; null when every row may. */
export function firstRowWithProblems(rows: readonly PriceRow[]): { index: number; problems: PriceProblems } | null {
  for (let index = 0; index < rows.length; index++) {
    const problems = priceRowProblems(rows[index]);
    if (Object.keys(problems).length > 0) return { index, problems };
  }
  return null;
}

/** A typed price or rate: the field set from the text, then the price with tax derived. */
export function applyPriceInput(row: PriceRow, field: DerivingField, typed: string): PriceRow {
  return withDerivedPrice({ ...row, [field]: toPaise(typed) });
}

/** A new row of the page, unsaved until SAVE ALL. */
export const newPageRow = (): PriceRow => ({ ...blankPrimaryRow(), id: UNSAVED_ROW_ID });

export const variantLabel = (row: PriceRow): string => (row.variant_name ? String(row.variant_name) : PRIMARY_VARIANT_NAME);

/**
 * The list after removing the row at `index`, and the row edited next: the
 * first one when the removed row was under edit, else the same row as before.
 */
export function withoutRow(rows: readonly PriceRow[], index: number, editing: number): { rows: PriceRow[]; editing: number; refill: boolean } {
  const left = rows.filter((_, i) => i !== index);
  if (index === editing) return { rows: left, editing: 0, refill: true };
  return { rows: left, editing: index < editing ? editing - 1 : editing, refill: false };
}

export interface VariantChoice {
  id: string;
  cat_name: string;
}

/** The variant choices: the plain price first unless a variant is named PRIMARY; only it when the item has no variants. */
export function variantChoices(variants: readonly VariantChoice[], hasVariants: boolean): VariantChoice[] {
  const primary = { id: PRIMARY_VARIANT_ID, cat_name: PRIMARY_VARIANT_NAME };
  if (!hasVariants) return [primary];
  return variants.some((v) => v.cat_name === PRIMARY_VARIANT_NAME) ? [...variants] : [primary, ...variants];
}
