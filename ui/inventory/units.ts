// Units of measure, stock quantities and the rate helpers. Money is integer
// paise and rates are integer hundredths of a percent throughout.

export interface Unit {
  name: string;
  formalName: string;
  decimal: number;
}

export const UNITS: readonly Unit[] = [
  { name: 'NOS', formalName: 'NUMBERS', decimal: 0 },
  { name: 'PCS', formalName: 'PIECES', decimal: 0 },
  { name: 'PKTS', formalName: 'PACKETS', decimal: 0 },
  { name: 'BOX', formalName: 'BOX', decimal: 0 },
  { name: 'BOTTLE', formalName: 'BOTTLE', decimal: 0 },
  { name: 'PLATE', formalName: 'PLATE', decimal: 0 },
  { name: 'BOWL', formalName: 'BOWL', decimal: 0 },
  { name: 'CUP', formalName: 'CUP', decimal: 0 },
  { name: 'SERV', formalName: 'SERVING', decimal: 0 },
  { name: 'SET', formalName: 'SET', decimal: 0 },
  { name: 'DOZ', formalName: 'DOZEN', decimal: 0 },
  { name: 'BUN', formalName: 'BUN', decimal: 0 },
  { name: 'ROLL', formalName: 'ROLL', decimal: 0 },
  { name: 'SHEET', formalName: 'SHEET', decimal: 0 },
  { name: 'BAGS', formalName: 'BAGS', decimal: 0 },
  { name: 'MTR', formalName: 'METRE', decimal: 2 },
  { name: 'KM', formalName: 'KILOMETRE', decimal: 2 },
  { name: 'LTR', formalName: 'LITRE', decimal: 2 },
  { name: 'ML', formalName: 'MILLILITRE', decimal: 2 },
  { name: 'GAL', formalName: 'GALLON', decimal: 2 },
  { name: 'SQFT', formalName: 'SQUARE FEET', decimal: 2 },
  { name: 'SQM', formalName: 'SQUARE METRE', decimal: 2 },
  { name: 'KG', formalName: 'KILOGRAM', decimal: 3 },
  { name: 'GMS', formalName: 'GRAMS', decimal: 3 },
  { name: 'MG', formalName: 'MILLIGRAM', decimal: 3 },
  { name: 'LBS', formalName: 'POUNDS', decimal: 3 },
  { name: 'OZ', formalName: 'OUNCE', decimal: 3 },
];

export const UNIT_NAMES: readonly string[] = UNITS.map((u) => u.name);
export const DEFAULT_UNIT = 'PCS';

/** Scale factors indexed by the number of decimals 0 to 3. */
export const QTY_SCALE: readonly number[] = [1, 10, 100, 1000];

export function qtyScale(decimals: number): number {
  return Number.isInteger(decimals) && decimals >= 0 && decimals <= 3 ? QTY_SCALE[decimals] : 1;
}

export function normaliseUnit(text: string | null | undefined): string {
  return (text ?? '').trim().toUpperCase();
}

export function isKnownUnit(text: string | null | undefined): boolean {
  return UNIT_NAMES.includes(normaliseUnit(text));
}

export interface UnitFields {
  unit?: string | null;
  alt_unit?: string | null;
  unit_conversion?: number | null;
  unit_decimal?: number | null;
}

export type WithUnitFields<T> = T & { unit: string; alt_unit: string; unit_conversion: number; unit_decimal: number };

/** Fills the unit fields in place; the unit itself is not upper-cased. */
export function applyUnitDefaults<T extends UnitFields>(record: T): WithUnitFields<T> {
  const unit = record.unit ? record.unit : DEFAULT_UNIT;
  record.unit = unit;
  record.alt_unit = unit;
  record.unit_conversion = 1;
  record.unit_decimal = UNITS.find((u) => u.name === unit)?.decimal ?? 0;
  return record as WithUnitFields<T>;
}

/**
 * What a quantity field keeps of what is typed: digits and one full stop,
 * never a minus sign. Decimals beyond what the unit allows are cut off; in a
 * unit without decimals the fraction is dropped, so "1.5" reads as "1" and
 * can never turn into 15. A full stop just typed there stays until the next
 * key: dropped at once, the 5 typed after it would make 15.
 */
export function sanitizeQtyInput(text: string | null | undefined, decimals: number): string {
  const kept = (text ?? '').replace(/[^0-9.]/g, '');
  const dot = kept.indexOf('.');
  if (dot < 0) return kept;
  const whole = kept.slice(0, dot);
  const fraction = kept.slice(dot + 1).replace(/\./g, '');
  if (decimals <= 0) return dot === kept.length - 1 ? `${whole}.` : whole;
  return `${whole}.${fraction.slice(0, decimals)}`;
}

/**
 * The quantity in the unit with exactly `decimals` places; a decimals value
 * without a scale factor (4, say) still sets the places, over the factor 1.
 */
export function formatQty(stockUnits: number, unit: string, decimals = 0): string {
  const places = Number.isFinite(decimals) ? Math.min(Math.max(Math.trunc(decimals), 0), 100) : 0;
  // toFixed rounds on the exact binary value, ties away from zero.
  return `${(stockUnits / qtyScale(decimals)).toFixed(places)} ${unit}`;
}

export function toStockUnits(quantity: number | string | null | undefined, decimals = 0): number {
  const n = typeof quantity === 'number' ? quantity : Number(String(quantity ?? '').trim() || 'x');
  if (!Number.isFinite(n)) return 0;
  return Math.round(n * qtyScale(decimals));
}

/** The tax on an amount before tax, in paise; the order of the product matters. */
export function taxAmount(amount: number, rate: number): number {
  return Math.round(rate * 0.0001 * amount);
}

export function rateAmount(amount: number, rate: number): number {
  return rate * 0.0001 * amount;
}

export function priceExclFromIncl(incl: number, rate: number): number {
  return (incl * 10000) / (rate + 10000);
}
