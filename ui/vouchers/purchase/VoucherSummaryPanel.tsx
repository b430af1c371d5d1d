// A voucher's totals: MRP and price totals, discount, item total, taxes,
// extra charge, adjustment and the grand total.
import { formatAmount } from '../../db/formats';
import type { VoucherMaster } from '../records';

type Row = { label: string; field: keyof VoucherMaster; strong?: boolean; divider?: boolean };

const ROWS: Row[] = [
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
      {ROWS.map((r) => (
        <div key={r.label} className={`pw-vch-row${r.strong ? ' pw-vch-strong' : ''}${r.divider ? ' pw-vch-divider' : ''}`}>
          <span className="pw-vch-row-label">{r.label}</span>
          <span className="pw-vch-row-value" data-field={r.field}>
            {formatAmount(master[r.field] as number)}
          </span>
        </div>
      ))}
    </section>
  );
}
