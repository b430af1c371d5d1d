// What the cost line editor of purchase, production and consumption works
// out: its four fields from the line being edited or the picked price row,
// the arithmetic each key release in a field sets off, and the voucher line
// a SAVE builds. Money is paise: a typed field is read with `toPaise`, a
// worked-out cost with taxes is taken to the nearest paisa, and the cost
// before tax is left unrounded, as the line model keeps it.
import { checkAmount, checkPrice, checkQuantity, formatAmount, toPaise } from '../../db/formats';
import { num, text } from '../../db/values';
import { priceExclFromIncl, sanitizeQtyInput } from '../../inventory/units';
import type { PriceRow } from '../../inventory/records';
import type { VoucherLineRecord, VoucherMaster } from '../records';
import { VoucherLine } from '../voucherLine';

/** A new line from a picked price row, or a copy of a stored line being changed. */
export type CostSource = { kind: 'new'; row: PriceRow } | { kind: 'edit'; line: VoucherLineRecord };

export type CostField = 'qty' | 'incl' | 'excl' | 'amount';

export interface CostEntry {
  /** The four fields as shown and typed. */
  texts: Record<CostField, string>;
  /** Cost with taxes, whole paise. */
  incl: number;
  /** Cost before tax, unrounded paise. */
  excl: number;
}

/** Keys whose release changes nothing: moving, leaving and modifiers. */
export const RESTING_KEYS: ReadonlySet<string> = new Set([
  'Tab', 'Shift', 'Control', 'Alt', 'Meta', 'Escape', 'Home', 'End', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Enter',
]);

const finiteOr0 = (n: number): number => (Number.isFinite(n) ? n : 0);

/** Decimals of the source's unit: the line's `unit_scale`, else the row's `unit_decimal`; 0 when not a number. */
export function costDecimals(source: CostSource): number {
  const value = source.kind === 'edit' ? source.line.unit_scale : source.row.unit_decimal;
  return finiteOr0(Number(value));
}

/** The rate a cost with taxes includes: GST and VAT, never the service charge. */
export function costRate(source: CostSource): number {
  const s = source.kind === 'edit' ? source.line : source.row;
  return num(s.gst_p) + num(s.vat_p);
}

/** The number value of the quantity text; 0 when it is not a number. */
export function quantityOf(typed: string): number {
  return typed.trim() === '' ? 0 : finiteOr0(Number(typed));
}

function entry(qtyText: string, incl: number, excl: number, q: number): CostEntry {
  return { texts: { qty: qtyText, incl: formatAmount(incl), excl: formatAmount(excl), amount: formatAmount(q * incl) }, incl, excl };
}

/** The fields as the editor opens on a source. */
export function startingEntry(source: CostSource): CostEntry {
  const incl =
    source.kind === 'edit' ? num(source.line.price_incl) : num(source.row.cost_incl_tax) || num(source.row.price_incl_tax) || 0;
  const excl = priceExclFromIncl(incl, costRate(source));
  const startQty = source.kind === 'edit' ? text(source.line.qnty_billed ?? '') || '1' : '1';
  const qtyText = sanitizeQtyInput(startQty, costDecimals(source));
  return entry(qtyText, incl, excl, quantityOf(qtyText));
}

/** A field typed into: only the text changes; the arithmetic waits for the key's release. */
export function typed(current: CostEntry, field: CostField, value: string, decimals: number): CostEntry {
  const shown = field === 'qty' ? sanitizeQtyInput(value, decimals) : value;
  return { ...current, texts: { ...current.texts, [field]: shown } };
}

/** The other fields after a key was released in `field`. */
export function released(current: CostEntry, field: CostField, rate: number): CostEntry {
  const { texts } = current;
  const q = quantityOf(texts.qty);
  switch (field) {
    case 'qty':
      return { ...current, texts: { ...texts, amount: formatAmount(q * current.incl) } };
    case 'incl': {
      const incl = toPaise(texts.incl);
      const excl = priceExclFromIncl(incl, rate);
      return { incl, excl, texts: { ...texts, excl: formatAmount(excl), amount: formatAmount(q * incl) } };
    }
    case 'excl': {
      const excl = toPaise(texts.excl);
      const incl = Math.round((excl * (10000 + rate)) / 10000);
      return { incl, excl, texts: { ...texts, incl: formatAmount(incl), amount: formatAmount(q * incl) } };
    }
    case 'amount': {
      if (q <= 0) return current;
      const incl = Math.round(toPaise(texts.amount) / q);
      const excl = priceExclFromIncl(incl, rate);
      return { incl, excl, texts: { ...texts, incl: formatAmount(incl), excl: formatAmount(excl) } };
    }
  }
}

/** Whether SAVE may be pressed: a quantity above 0 (an empty or unreadable one is 0). */
export function canSave(current: CostEntry): boolean {
  return quantityOf(current.texts.qty) > 0;
}

/** The first field that may not be stored, with its message; null when all may. */
export function entryProblem(current: CostEntry): { field: CostField; message: string } | null {
  const q = quantityOf(current.texts.qty);
  const checks: [CostField, string][] = [
    ['qty', checkQuantity(q)],
    ['incl', checkPrice(current.incl, 'Cost Incl.')],
    ['excl', checkPrice(Math.round(current.excl), 'Cost Excl.')],
    ['amount', checkAmount(Math.round(q * current.incl))],
  ];
  const found = checks.find(([, message]) => message !== '');
  return found ? { field: found[0], message: found[1] } : null;
}

/**
 * The line a SAVE stores: a copy of the edited line, or of the context's line
 * being built (`record`) with the picked row's item; the quantity, the three
 * prices, no discount and the GST and VAT rates without service charge.
 */
export function buildCostLine(source: CostSource, record: VoucherLineRecord, header: VoucherMaster, current: CostEntry): VoucherLineRecord {
  const from = source.kind === 'edit' ? source.line : source.row;
  const builder = new VoucherLine({ ...(source.kind === 'edit' ? source.line : record) }, header);
  if (source.kind === 'new') builder.setItem(source.row);
  return builder
    .setQuantity(quantityOf(current.texts.qty))
    .setPrice(num(from.mrp) || current.incl, current.incl, current.excl)
    .setDiscount(0, 0)
    .setTaxes(num(from.gst_p), num(from.vat_p), 0)
    .calculate()
    .getItem();
}
