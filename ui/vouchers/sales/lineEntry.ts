// What the sales line editor's fields mean, and the line they make: a whole
// quantity of at least 1, a price with taxes and a discount per unit, also
// with taxes, within the ceilings every stored amount keeps to. The quantity
// has one parse (digits only, so "1e2", "0x10" and "2.5" are no quantity),
// and the editor's "Amount" is the stored line's own total, worked out by the
// same line arithmetic the save runs: what the cashier sees is what is stored.
import { checkAmount, checkPrice, checkQuantity, firstProblem, formatAmount, toPaise } from '../../db/formats';
import { priceExclFromIncl } from '../../inventory/units';
import { blankVoucherLine, num, type VoucherLineRecord, type VoucherMaster } from '../records';
import { VoucherLine, type LineItemSource } from '../voucherLine';

export const QUANTITY_NOT_WHOLE = 'Quantity must be a whole number of at least 1';
export const DISCOUNT_OVER_PRICE = 'Disc. cannot be more than the price';

/** A checked line: quantity, price with taxes and discount per unit with taxes, in paise. */
export interface LineEntry {
  qnty: number;
  priceIncl: number;
  discIncl: number;
}

type LineHeader = Pick<VoucherMaster, 'id' | 'cid' | 'io_type' | 'disc_p'> & Partial<VoucherMaster>;

/** The quantity typed, as a whole number; null unless it is digits only. */
export function wholeQuantity(typed: string): number | null {
  const t = typed.trim();
  return /^\d+$/.test(t) ? Number.parseInt(t, 10) : null;
}

const rateOf = (item: LineItemSource) => num(item.gst_p) + num(item.vat_p) + num(item.service_p);

/**
 * The line the entry makes. The discount becomes the line's per-unit trade
 * discount, taken off the price before tax, so the taxes follow the
 * discounted amount.
 */
export function buildSalesLine(record: VoucherLineRecord, header: LineHeader, item: LineItemSource, entry: LineEntry): VoucherLineRecord {
  return new VoucherLine(record, header)
    .setItem(item)
    .setQuantity(entry.qnty)
    .setPriceIncl(entry.priceIncl)
    .setDiscount(0, priceExclFromIncl(entry.discIncl, rateOf(item)))
    .calculate()
    .getItem();
}

/** The editor's "Amount": the line's total with taxes as it would be stored; 0.00 for no quantity. */
export function lineAmountText(header: LineHeader, item: LineItemSource, qntyText: string, priceText: string, discText: string): string {
  const qnty = wholeQuantity(qntyText) ?? 0;
  const line = buildSalesLine(blankVoucherLine(), header, item, { qnty, priceIncl: toPaise(priceText), discIncl: toPaise(discText) });
  return formatAmount(line.item_total_incl);
}

export function lineEntry(qntyText: string, priceText: string, discText = '0'): LineEntry | { error: string } {
  const qnty = wholeQuantity(qntyText);
  if (qnty === null || qnty < 1) return { error: QUANTITY_NOT_WHOLE };
  const priceIncl = toPaise(priceText);
  const discIncl = toPaise(discText);
  const problem = firstProblem(checkQuantity(qnty), checkPrice(priceIncl), checkAmount(discIncl, 'Disc.'));
  if (problem !== '') return { error: problem };
  if (discIncl > priceIncl) return { error: DISCOUNT_OVER_PRICE };
  return { qnty, priceIncl, discIncl };
}
