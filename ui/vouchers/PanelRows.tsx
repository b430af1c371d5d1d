// The label-and-value rows the voucher pages' side panels are made of: the
// party panels show texts, the totals panels show the master's amounts.
import { formatAmount } from '../db/formats';
import type { VoucherMaster } from './records';

export function PanelRow({ label, field, value, className = '' }: { label: string; field: string; value: string; className?: string }) {
  return (
    <div className={`pw-vch-row${className}`}>
      <span className="pw-vch-row-label">{label}</span>
      <span className="pw-vch-row-value" data-field={field}>
        {value}
      </span>
    </div>
  );
}

export type AmountRow = { label: string; field: keyof VoucherMaster; strong?: boolean; divider?: boolean };

export function AmountRows({ rows, master }: { rows: readonly AmountRow[]; master: VoucherMaster }) {
  return (
    <>
      {rows.map((r) => (
        <PanelRow
          key={r.label}
          label={r.label}
          field={r.field}
          value={formatAmount(master[r.field] as number)}
          className={`${r.strong ? ' pw-vch-strong' : ''}${r.divider ? ' pw-vch-divider' : ''}`}
        />
      ))}
    </>
  );
}
