// The ticket header as label and value pairs beside the lines.
import { formatAmount, formatDateTime } from '../../db/formats';
import { kotStatusName } from '../codes';
import { num, text, type KotHeader } from '../records';

/** Upper-cased; an empty value or 0 shows "-". */
export function detailValue(value: unknown): string {
  if (value === null || value === undefined || value === '' || value === 0) return '-';
  return String(value).toUpperCase();
}

export function KotDetailsPanel({ kot }: { kot: KotHeader }) {
  const rows: [string, unknown, string?][] = [
    ['KOT No.', num(kot.kot_sl_no)],
    ['Date/Time', formatDateTime(kot.long_date)],
    ['Table No.', text(kot.table_name)],
    ['Waiter', text(kot.waiter_name)],
    ['Total Item', num(kot.item_count)],
    ['Total Qnty', num(kot.total_qnty)],
    ['Total Amount', formatAmount(kot.total_amount)],
    ['Status', kotStatusName(kot.kot_status), 'pw-edit-status'],
    ['Created On', formatDateTime(kot.create_on), 'pw-edit-small'],
    ['Modify On', formatDateTime(kot.modify_on), 'pw-edit-small'],
  ];
  return (
    <aside className="pw-edit-details" aria-label="MASTER DETAILS">
      <h2 className="pw-edit-heading">MASTER DETAILS</h2>
      {rows.map(([label, value, kind]) => (
        <div key={label} className={kind ? `pw-edit-detail ${kind}` : 'pw-edit-detail'} data-detail={label}>
          <span className="pw-edit-detail-label">{label}</span>
          <span className="pw-edit-detail-value">{detailValue(value)}</span>
        </div>
      ))}
    </aside>
  );
}
