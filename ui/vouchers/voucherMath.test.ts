// Line amounts and header totals, checked against figures worked out by hand
// from the rules (fractions to a millionth of a paisa).
import { describe, expect, it } from 'vitest';
import { blankVoucherLine, blankVoucherMaster, type VoucherLineRecord, type VoucherMaster } from './records';
import { computeVoucherTotals } from './totals';
import { parseQuantity, VoucherLine } from './voucherLine';
import { voucherType, VoucherTypeTable } from '../accounts/voucherTypes';
import { applyVoucherSetup } from './setup';

const header = (fields: Partial<VoucherMaster> = {}): VoucherMaster => ({ ...blankVoucherMaster(), id: 'H1', cid: 'C1', io_type: 'O', disc_p: 0, ...fields });
const item = { id: 'P1', item_id: 'I1', item_name: 'TEA', variant_name: 'PRIMARY', mrp: 0, gst_p: 0, vat_p: 0, service_p: 0, unit: 'PCS', unit_decimal: 0 };

type LineCase = {
  name: string;
  build: (line: VoucherLine) => VoucherLine;
  head?: Partial<VoucherMaster>;
  line: Partial<Record<keyof VoucherLineRecord, number>>;
  totals?: { grand_total: number; round_off: number } & Partial<Record<keyof VoucherMaster, number>>;
};

const CASES: LineCase[] = [
  {
    name: 'price with tax, voucher discount 10 %',
    head: { disc_p: 1000 },
    build: (l) => l.setItem({ ...item, gst_p: 500 }).setQuantity('2').setPriceIncl(10000),
    line: { price_excl: 9523.8095238095, cash_disc: 1904.7619047619, price_total_excl: 19047.619047619, item_total_excl: 17142.857142857, gst_a: 857, item_total_incl: 17999.857142857 },
    totals: { grand_total: 18000, round_off: 0.142857142857 },
  },
  {
    name: 'GST and service charge, rounded down',
    build: (l) => l.setItem({ ...item, gst_p: 500, service_p: 500 }).setQuantity(3).setPriceIncl(10500),
    line: { price_excl: 9545.4545454545, item_total_excl: 28636.363636364, gst_a: 1432, schrg_a: 1432 },
    totals: { grand_total: 31500, round_off: -0.363636364 },
  },
  {
    name: 'trade discount, then the voucher discount on what is left',
    head: { disc_p: 1000 },
    build: (l) => l.setItem(item).setQuantity(2).setPrice(0, 0, 10000).setDiscount(0, 500).setTaxes(1800, 0, 0),
    line: { trade_disc: 1000, cash_disc: 1900, total_disc: 2900, item_total_excl: 17100, gst_a: 3078 },
    totals: { grand_total: 20200, round_off: 22, disc_a: 1900 },
  },
  {
    name: 'a tax of exactly half a paisa goes up',
    build: (l) => l.setItem({ ...item, gst_p: 500 }).setQuantity(2).setPrice(0, 0, 505),
    line: { gst_a: 51 },
  },
  {
    name: 'a fractional quantity in a three-decimal unit',
    build: (l) => l.setItem({ ...item, gst_p: 500, unit: 'KG', unit_decimal: 3 }).setQnty('2.5', 'KG').setPrice(0, 0, 16000),
    line: { qnty_billed: 2.5, qnty_shipped: 2500, item_total_excl: 40000, gst_a: 2000 },
    totals: { grand_total: 42000, round_off: 0 },
  },
  {
    name: 'extra charge and adjustment',
    head: { disc_p: 1000, ext_charge: 1000, adjustment: 500 },
    build: (l) => l.setItem({ ...item, gst_p: 500 }).setQuantity('2').setPriceIncl(10000),
    line: { item_total_excl: 17142.857142857 },
    totals: { grand_total: 18500, round_off: 0.142857142857 },
  },
  {
    name: 'a quantity that is not a number',
    build: (l) => l.setItem({ ...item, gst_p: 500 }).setQuantity('abc').setPriceIncl(10000),
    line: { qnty_billed: 0, qnty_shipped: 0, item_total_excl: 0, gst_a: 0, item_total_incl: 0 },
    totals: { grand_total: 0, round_off: 0 },
  },
];

function close(actual: unknown, expected: number, field: string): void {
  expect(typeof actual, field).toBe('number');
  expect(Math.abs((actual as number) - expected), `${field}: ${String(actual)} against ${expected}`).toBeLessThan(1e-6);
}

describe('a voucher line and its header', () => {
  it.each(CASES)('$name', ({ head, build, line: expectedLine, totals }) => {
    const h = header(head);
    const line = build(new VoucherLine(blankVoucherLine(), h)).calculate().getItem();
    for (const [field, value] of Object.entries(expectedLine)) close(line[field as keyof VoucherLineRecord], value, field);
    expect([line.cid, line.master_id, line.io_type]).toEqual(['C1', 'H1', 'O']);
    if (totals) {
      const before = { ...h };
      const computed = computeVoucherTotals([line], h);
      for (const [field, value] of Object.entries(totals)) close(computed[field as keyof VoucherMaster], value, field);
      expect(h).toEqual(before);
      // The header's sides balance: the grand total is the parts plus the rounding.
      const parts = computed.item_total_excl + computed.gst_total + computed.vat_total + computed.schrg_total + computed.ext_charge - computed.adjustment;
      close(computed.grand_total, parts + computed.round_off, 'balance');
    }
  });

  it.each([
    { ext_charge: 10050, adjustment: 0, grand_total: 10100 },
    { ext_charge: 0, adjustment: 150, grand_total: -100 },
    { ext_charge: 0, adjustment: 250, grand_total: -200 },
  ])('rounds an exact half rupee up, also below zero ($ext_charge - $adjustment)', ({ ext_charge, adjustment, grand_total }) => {
    const computed = computeVoucherTotals([], header({ ext_charge, adjustment }));
    expect([computed.grand_total, computed.round_off, computed.item_total_excl, computed.disc_a]).toEqual([grand_total, 50, 0, 0]);
  });

  it('zeroes every amount of a line priced at 0 and keeps its quantities', () => {
    const h = header({ disc_p: 1000 });
    const line = new VoucherLine(blankVoucherLine(), h).setItem({ ...item, gst_p: 500, unit: 'KG', unit_decimal: 3 }).setQuantity('1.25').setPriceIncl(10000).calculate().getItem();
    new VoucherLine(line, h).setPrice(0, 0, 0).calculate();
    const amounts = ['trade_disc', 'cash_disc', 'total_disc', 'mrp_total', 'price_total_excl', 'price_total_incl', 'item_total_excl', 'total_a_excl', 'gst_a', 'vat_a', 'schrg_a', 'item_total_incl', 'total_a_incl'] as const;
    expect(amounts.map((f) => line[f])).toEqual(amounts.map(() => 0));
    expect([line.qnty_billed, line.qnty_shipped, line.qnty_str_billed]).toEqual([1.25, 1250, '1.25']);
  });

  it('reads both quantities from one parsed number', () => {
    expect(['2.5', ' 3 ', '', '2.5kg', '1e2', 7, Number.NaN].map(parseQuantity)).toEqual([2.5, 3, 0, 0, 100, 7, 0]);
    const line = new VoucherLine(blankVoucherLine(), header()).setItem({ ...item, unit_decimal: 2 }).setQuantity('2.5kg').getItem();
    expect([line.qnty_billed, line.qnty_shipped]).toEqual([0, 0]);
  });

  it('takes the item from a price row', () => {
    const line = new VoucherLine(blankVoucherLine(), header())
      .setItem({ id: 'P9', item_id: 'I9', item_name: 'LASSI', variant_name: 'LARGE', mrp: 9000, gst_p: 500, vat_p: 100, service_p: 200, unit: 'GLS', unit_decimal: 0 })
      .getItem();
    expect(line).toMatchObject({ item_id: 'I9', pricing_id: 'P9', item_name: 'LASSI', item_variant: 'LARGE', mrp: 9000, gst_p: 500, vat_p: 100, schrg_p: 200, unit: 'GLS', unit_scale: 0 });
  });
});

describe('voucher types', () => {
  it('holds the 36 built-in types with the sales group shared by 101 to 105 and 136', () => {
    expect(VoucherTypeTable.map((t) => t.id)).toEqual(Array.from({ length: 36 }, (_, i) => 101 + i));
    expect(VoucherTypeTable.filter((t) => t.pid === 1).map((t) => t.id)).toEqual([101, 102, 103, 104, 105, 136]);
    for (const t of VoucherTypeTable.filter((t) => t.pid !== 1)) expect(t.pid).toBe(t.id - 104);
    expect([voucherType(102)?.vch_name, voucherType('109')?.ledger, voucherType(137), voucherType('x')]).toEqual(['COUNTER SALE', 'N', undefined, undefined]);
  });

  it('copies the eleven ledgers of a setup row and leaves the party alone', () => {
    const master = { ...header(), ledger_id: 'PARTY', ledger_name: 'ASHA' };
    const applied = applyVoucherSetup(master, { ac_ledger_id: 'AC', gst_ledger_id: 'G', vat_ledger_id: 'V', ext_ledger_id: 'E', adjst_ledger_id: 'A', roff_ledger_id: 'R', service_ledger_id: 'S', cash_ledger_id: 'C', bank_ledger_id: 'B', party_ledger_id: 'OTHER' });
    expect(applied).toMatchObject({ ac_ledger_id: 'AC', gst_ledger_id: 'G', vat_ledger_id: 'V', ext_ledger_id: 'E', adjst_ledger_id: 'A', roff_ledger_id: 'R', schrg_ledger_id: 'S', cash_ledger_id: 'C', rcpt_cash_ledger_id: 'C', bank_ledger_id: 'B', rcpt_bank_ledger_id: 'B', ledger_id: 'PARTY', ledger_name: 'ASHA' });
    expect(master.ac_ledger_id).toBe('');
  });
});
