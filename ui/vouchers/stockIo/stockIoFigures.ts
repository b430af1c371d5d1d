// How the stock inward and outward pages count and show quantities. Every
// quantity is in stock units (the quantity in the unit times the unit's
// scale); it is shown in its unit, to the unit's own decimals with trailing
// zeros dropped. Figures of different units are never added together.
import { num, text } from '../../db/values';
import { qtyScale } from '../../inventory/units';

/** 2500 with 3 decimals in KG shows "2.5 KG"; 1 shows "0.001 KG"; 15 PCS "15 PCS". */
export function formatScaledQty(quantity: number, unit: string, decimals: number): string {
  const places = Number.isInteger(decimals) && decimals > 0 ? Math.min(decimals, 20) : 0;
  let shown = (num(quantity) / qtyScale(decimals)).toFixed(places);
  if (shown.includes('.')) shown = shown.replace(/0+$/, '').replace(/\.$/, '');
  if (/^-0$/.test(shown)) shown = '0';
  return `${shown} ${unit}`.trim();
}

/** A movement as the one-item page counts it: a voucher line of the view. */
export interface Movement {
  io_type: string;
  qnty_shipped: number;
}

export interface ItemFigures {
  opening: number;
  inward: number;
  outward: number;
  closing: number;
  unit: string;
  decimals: number;
}

/** The sums of inward ("I") and outward ("O") quantities; lines without stock effect count in neither. */
export function inOutOf(movements: readonly Movement[]): { inward: number; outward: number } {
  let inward = 0;
  let outward = 0;
  for (const m of movements) {
    if (m.io_type === 'I') inward += num(m.qnty_shipped);
    else if (m.io_type === 'O') outward += num(m.qnty_shipped);
  }
  return { inward, outward };
}

/**
 * Opening = the price rows' opening stock + inward - outward before the
 * period; closing = opening + inward - outward within it. Shown with the
 * first price row's decimals and the unit of the first movement in the
 * period, else of the first price row.
 */
export function itemFigures(
  priceRows: readonly { opening_stock?: unknown; unit?: unknown; unit_decimal?: unknown }[],
  before: { inward: number; outward: number },
  movements: readonly (Movement & { unit?: unknown })[],
): ItemFigures {
  const opening = priceRows.reduce((sum, r) => sum + num(r.opening_stock), 0) + before.inward - before.outward;
  const { inward, outward } = inOutOf(movements);
  const first = priceRows[0];
  const unit = movements.length > 0 ? text(movements[0].unit) : text(first?.unit);
  return { opening, inward, outward, closing: opening + inward - outward, unit, decimals: num(first?.unit_decimal) };
}

/** One total per unit over rows that may be in different units, each shown in its unit. */
export function perUnitTotals<Row>(rows: readonly Row[], quantity: (row: Row) => number, unitOf: (row: Row) => { unit: string; decimals: number }): string {
  const totals = new Map<string, { unit: string; decimals: number; sum: number }>();
  for (const row of rows) {
    const { unit, decimals } = unitOf(row);
    const key = `${unit}\u0000${decimals}`;
    const total = totals.get(key) ?? { unit, decimals, sum: 0 };
    total.sum += quantity(row);
    totals.set(key, total);
  }
  if (totals.size === 0) return '0';
  return [...totals.values()].map((t) => formatScaledQty(t.sum, t.unit, t.decimals)).join(', ');
}
