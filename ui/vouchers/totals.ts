// A voucher header's totals from its live lines. The grand total is whole
// rupees: the sum of the lines' totals before tax, their taxes and the extra
// charge, less the adjustment, rounded with an exact half going up (toward
// the larger value, also below zero); `round_off` holds the difference, so
// grand_total = item_total_excl + taxes + ext_charge - adjustment + round_off
// holds exactly and the postings of every voucher balance.

import { num, type VoucherLineRecord, type VoucherMaster } from './records';

type TotalLine = Pick<
  VoucherLineRecord,
  'mrp_total' | 'price_total_incl' | 'price_total_excl' | 'item_total_incl' | 'item_total_excl' | 'cash_disc' | 'gst_a' | 'vat_a' | 'schrg_a'
>;

/** A new header with the totals of `lines`; the given header is not changed. */
export function computeVoucherTotals<M extends Partial<VoucherMaster>>(lines: readonly Partial<TotalLine>[], header: M): M {
  const t = {
    mrp_total: 0,
    price_total_incl: 0,
    price_total_excl: 0,
    disc_a: 0,
    item_total_incl: 0,
    item_total_excl: 0,
    gst_total: 0,
    vat_total: 0,
    schrg_total: 0,
  };
  for (const line of lines) {
    t.mrp_total += num(line.mrp_total);
    t.price_total_incl += num(line.price_total_incl);
    t.price_total_excl += num(line.price_total_excl);
    t.item_total_incl += num(line.item_total_incl);
    t.item_total_excl += num(line.item_total_excl);
    // Only the voucher-wide discount counts here; trade discounts stay on the lines.
    t.disc_a += num(line.cash_disc);
    t.gst_total += num(line.gst_a);
    t.vat_total += num(line.vat_a);
    t.schrg_total += num(line.schrg_a);
  }
  const n = t.item_total_excl + t.gst_total + t.vat_total + t.schrg_total + num(header.ext_charge) - num(header.adjustment);
  const grand_total = Math.round(n / 100) * 100;
  return { ...header, ...t, grand_total, round_off: grand_total - n };
}
