// A voucher line's amounts from its item, quantity, prices, rates and the
// voucher-wide discount. Money is paise, rates hundredths of a percent.
// Amounts stay unrounded except the three taxes, which are taken to the
// paisa on the discounted line total before tax; `price_incl` is never used
// for tax, so a line may hold fractions of a paisa.
//
// `VoucherLine` works on the line record it is given, in place; its setters
// chain and `getItem()` answers the record, stamped with the header's
// company, id and stock effect. Nothing here touches the database.

import { priceExclFromIncl, rateAmount, taxAmount, toStockUnits } from '../inventory/units';
import { num, text, type VoucherLineRecord, type VoucherMaster } from './records';

/** What `setItem` reads: a price-and-stock row or a row of the item view. */
export interface LineItemSource {
  id?: unknown;
  item_id?: unknown;
  item_name?: unknown;
  variant_name?: unknown;
  mrp?: unknown;
  gst_p?: unknown;
  vat_p?: unknown;
  service_p?: unknown;
  unit?: unknown;
  unit_decimal?: unknown;
}

type LineHeader = Pick<VoucherMaster, 'id' | 'cid' | 'io_type' | 'disc_p'> & Partial<VoucherMaster>;

/**
 * A quantity as typed: a decimal number, or 0 when the text is not one. The
 * billed quantity and the stock quantity come from this one number, so they
 * can never disagree.
 */
export function parseQuantity(quantity: unknown): number {
  if (typeof quantity === 'number') return Number.isFinite(quantity) ? quantity : 0;
  const trimmed = text(quantity).trim();
  if (trimmed === '') return 0;
  const n = Number(trimmed);
  return Number.isFinite(n) ? n : 0;
}

/** A product that is not a finite number counts as 0. */
const finite = (n: number): number => (Number.isFinite(n) ? n : 0);

export class VoucherLine {
  constructor(
    private readonly line: VoucherLineRecord,
    private readonly header: LineHeader,
  ) {}

  setItem(row: LineItemSource): this {
    this.line.item_id = text(row.item_id);
    this.line.pricing_id = text(row.id);
    this.line.item_name = text(row.item_name);
    this.line.item_variant = text(row.variant_name);
    this.line.mrp = num(row.mrp);
    this.line.gst_p = num(row.gst_p);
    this.line.vat_p = num(row.vat_p);
    this.line.schrg_p = num(row.service_p);
    this.line.unit = text(row.unit);
    this.line.unit_scale = num(row.unit_decimal);
    return this;
  }

  setQnty(quantity: string | number, unit: string): this {
    this.setQuantity(quantity);
    this.line.unit = unit;
    return this;
  }

  setQuantity(quantity: string | number): this {
    const n = parseQuantity(quantity);
    this.line.qnty_str_billed = text(quantity);
    this.line.qnty_billed = n;
    this.line.qnty_shipped = toStockUnits(n, num(this.line.unit_scale));
    return this;
  }

  setPrice(mrp: number, priceIncl: number, priceExcl: number): this {
    this.line.mrp = mrp;
    this.line.price_incl = priceIncl;
    this.line.price_excl = priceExcl;
    return this;
  }

  /** Uses the rates already on the line: call it after `setItem` or `setTaxes`. */
  setPriceIncl(priceIncl: number): this {
    const rates = num(this.line.gst_p) + num(this.line.vat_p) + num(this.line.schrg_p);
    this.line.price_incl = priceIncl;
    this.line.price_excl = priceExclFromIncl(priceIncl, rates);
    return this;
  }

  setDiscount(percent: number, amount: number): this {
    this.line.disc_p = percent;
    this.line.disc_a = amount;
    return this;
  }

  setTaxes(gst: number, vat: number, serviceCharge: number): this {
    this.line.gst_p = gst;
    this.line.vat_p = vat;
    this.line.schrg_p = serviceCharge;
    return this;
  }

  calculate(): this {
    const l = this.line;
    const q = num(l.qnty_billed);
    const priceExcl = num(l.price_excl);
    const discA = num(l.disc_a);
    l.trade_disc = finite(discA * q);
    // The voucher-wide rate applies to each price after its trade discount.
    l.cash_disc = finite(rateAmount(priceExcl - discA, num(this.header.disc_p)) * q);
    l.total_disc = l.trade_disc + l.cash_disc;
    l.mrp_total = num(l.mrp) * q;
    l.price_total_excl = priceExcl * q;
    l.item_total_excl = l.price_total_excl - l.total_disc;
    l.total_a_excl = l.item_total_excl;
    l.gst_a = taxAmount(l.item_total_excl, num(l.gst_p));
    l.vat_a = taxAmount(l.item_total_excl, num(l.vat_p));
    l.schrg_a = taxAmount(l.item_total_excl, num(l.schrg_p));
    l.price_total_incl = num(l.price_incl) * q;
    l.item_total_incl = l.item_total_excl + l.gst_a + l.vat_a + l.schrg_a;
    l.total_a_incl = l.item_total_incl;
    return this;
  }

  getItem(): VoucherLineRecord {
    this.line.cid = this.header.cid;
    this.line.master_id = this.header.id;
    this.line.io_type = this.header.io_type;
    return this.line;
  }
}
