// The invoice's totals, settlement and what is still due.
import { formatAmount } from '../../db/formats';
import { AmountRows, PanelRow, type AmountRow } from '../PanelRows';
import type { VoucherMaster } from '../records';
import { dueOf, receivedOf } from '../settledAmounts';

const ROWS: AmountRow[] = [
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

export function SalesDetailsPanel({ master }: { master: VoucherMaster }) {
  const due = dueOf(master);
  return (
    <section className="pw-vch-panel" data-part="SalesDetailsPanel">
      <h2 className="pw-vch-panel-title">SALES DETAILS</h2>
      <AmountRows rows={ROWS} master={master} />
      <PanelRow label="Received" field="received" value={formatAmount(receivedOf(master))} />
      <PanelRow label="Due" field="due" value={formatAmount(due)} className={` pw-vch-strong ${due > 0 ? 'pw-vch-due' : 'pw-vch-paid'}`} />
    </section>
  );
}
