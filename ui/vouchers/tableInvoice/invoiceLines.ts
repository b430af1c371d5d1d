// How a table's pending ticket lines become the lines of its sales invoice:
// one line per price row, its quantity the sum over the tickets, priced at
// the price row's current prices and rates, with no discount. The ticket's
// own prices and amounts are not used.
import { num, text } from '../../db/values';
import type { PriceRow } from '../../inventory/records';
import { blankVoucherLine, type VoucherLineRecord, type VoucherMaster } from '../records';
import { VoucherLine } from '../voucherLine';
import type { KotLineView } from '../../kot/records';

/** One per price row, in the order each first occurs; quantity and amount summed. */
export function mergePendingLines(lines: readonly KotLineView[]): KotLineView[] {
  const merged = new Map<string, KotLineView>();
  for (const line of lines) {
    const key = text(line.price_id);
    const seen = merged.get(key);
    if (seen) {
      seen.qnty_billed = num(seen.qnty_billed) + num(line.qnty_billed);
      seen.amount = num(seen.amount) + num(line.amount);
    } else {
      merged.set(key, { ...line, qnty_billed: num(line.qnty_billed), amount: num(line.amount) });
    }
  }
  return [...merged.values()];
}

/** The invoice lines of the merged lines whose price row still exists. */
export function invoiceLines(
  merged: readonly KotLineView[],
  priceRows: ReadonlyMap<string, PriceRow>,
  header: VoucherMaster,
): VoucherLineRecord[] {
  const lines: VoucherLineRecord[] = [];
  for (const line of merged) {
    const price = priceRows.get(text(line.price_id));
    if (!price) continue;
    // Where both carry a field, the price row's value wins.
    const source = { ...line, ...price };
    lines.push(
      new VoucherLine(blankVoucherLine(), header)
        .setItem(source)
        .setQnty(num(line.qnty_billed), text(line.unit))
        .setDiscount(0, 0)
        .setPrice(num(price.mrp), num(price.price_incl_tax), num(price.price_excl_tax))
        .setTaxes(num(price.gst_p), num(price.vat_p), num(price.service_p))
        .calculate()
        .getItem(),
    );
  }
  return lines;
}
