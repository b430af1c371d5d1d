// A voucher's totals: MRP and price totals, discount, item total, taxes,
// extra charge, adjustment and the grand total.
import { AmountRows, type AmountRow } from '../PanelRows';
import type { VoucherMaster } from '../records';

const ROWS: AmountRow[] = [
  { label: 'MRP Total', field: 'mrp_total' },
  { label: 'Price Total', field: 'price_total_excl' },
  { label: 'Discount', field: 'disc_a', divider: true },
  { label: 'Item Total', field: 'item_total_excl' },
  { label: 'GST', field: 'gst_total' },
  { label: 'VAT', field: 'vat_total' },
  { label: 'Extra Charge', field: 'ext_charge' },
  { label: 'Adjustment', field: 'adjustment', divider: true },
  { label: 'Grand Total', field: 'grand_total', strong: true },
];

export function VoucherSummaryPanel({ master, title = 'VOUCHER SUMMARY' }: { master: VoucherMaster; title?: string }) {
  return (
    <section className="pw-vch-panel" data-part="VoucherSummaryPanel">
      <h2 className="pw-vch-panel-title">{title}</h2>
      <AmountRows rows={ROWS} master={master} />
    </section>
  );
}
