// The invoice's totals, settlement and what is still due.
import { formatAmount } from '../../db/formats';
import { num } from '../../db/values';
import type { VoucherMaster } from '../records';

type Row = { label: string; field: keyof VoucherMaster; strong?: boolean; divider?: boolean };

const ROWS: Row[] = [
  { label: 'MRP Total', field: 'mrp_total' },
  { label: 'Price Total', field: 'price_total_excl' },
  { label: 'Discount', field: 'disc_a', divider: true },
  { label: 'Item Total', field: 'item_total_excl' },
  { label: 'GST', field: 'gst_total' },
  { label: 'VAT', field: 'vat_total' },
  { label: 'Service Charge', field: 'schrg_total' },
  { label: 'Adjustment', field: 'adjustment' },
  { label: 'Extra Charge', field: 'ext_charge', divider: true },
  { label: 'Grand Total', field: 'grand_total', strong: true, divider: true },
  { label: 'Cash Receipt', field: 'rcpt_cash' },
  { label: 'Bank Receipt', field: 'rcpt_bank', divider: true },
];

/** What the customer still owes on the invoice. */
export const dueOf = (m: Pick<VoucherMaster, 'grand_total' | 'rcpt_cash' | 'rcpt_bank'>): number =>
  num(m.grand_total) - num(m.rcpt_cash) - num(m.rcpt_bank);

export function SalesDetailsPanel({ master }: { master: VoucherMaster }) {
  const due = dueOf(master);
  return (
    <section className="pw-vch-panel" data-part="SalesDetailsPanel">
      <h2 className="pw-vch-panel-title">SALES DETAILS</h2>
      {ROWS.map((r) => (
        <div key={r.label} className={`pw-vch-row${r.strong ? ' pw-vch-strong' : ''}${r.divider ? ' pw-vch-divider' : ''}`}>
          <span className="pw-vch-row-label">{r.label}</span>
          <span className="pw-vch-row-value" data-field={r.field}>
            {formatAmount(master[r.field] as number)}
          </span>
        </div>
      ))}
      <div className={`pw-vch-row pw-vch-strong ${due > 0 ? 'pw-vch-due' : 'pw-vch-paid'}`}>
        <span className="pw-vch-row-label">Due</span>
        <span className="pw-vch-row-value" data-field="due">
          {formatAmount(due)}
        </span>
      </div>
    </section>
  );
}
