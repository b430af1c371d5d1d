// The purchase's supplier and bill: supplier, phone, the supplier's
// invoice number and date and the receipt date, with the add-party and
// edit buttons.
import { formatDate } from '../../db/formats';
import { text } from '../../db/values';
import { EditIcon, PlusIcon } from '../../frame/icons';
import { IconButton } from '../../frame/kit';
import type { VoucherMaster } from '../records';
import { shownBillDate } from './supplierDetails';

export interface SupplierPanelProps {
  master: VoucherMaster;
  hasLines: boolean;
  onAddParty: () => void;
  onEdit: () => void;
}

const shown = (value: string): string => (value === '' ? '---' : value);

export function SupplierPanel({ master, hasLines, onAddParty, onEdit }: SupplierPanelProps) {
  const rows: [string, string, string][] = [
    ['Supplier', 'ledger_name', text(master.ledger_name)],
    ['Phone No.', 'ledger_phone', text(master.ledger_phone)],
    ['Invoice No.', 'bill_no', text(master.bill_no)],
    ['Invoice Date', 'bill_dt', shownBillDate(master.bill_dt)],
    ['Receipt Date', 'long_date', master.long_date ? formatDate(master.long_date) : ''],
  ];
  return (
    <section className="pw-vch-panel" data-part="SupplierPanel">
      <div className="pw-vch-panel-head">
        <h2 className="pw-vch-panel-title">SUPPLIER</h2>
        <IconButton icon={PlusIcon} size="sm" color="emerald" aria-label="Add party" title="Add party" disabled={!hasLines} onClick={onAddParty} />
        <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Edit supplier" title="Edit supplier" disabled={!hasLines} onClick={onEdit} />
      </div>
      {rows.map(([label, field, value]) => (
        <div key={field} className="pw-vch-row">
          <span className="pw-vch-row-label">{label}</span>
          <span className="pw-vch-row-value" data-field={field}>
            {shown(value)}
          </span>
        </div>
      ))}
    </section>
  );
}
