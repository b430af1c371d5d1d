// The invoice's customer, phone and date, with the add-party and edit buttons.
import { formatDateTime } from '../../db/formats';
import { text } from '../../db/values';
import { EditIcon, PlusIcon } from '../../frame/icons';
import { IconButton } from '../../frame/kit';
import type { VoucherMaster } from '../records';

export interface CustomerPanelProps {
  master: VoucherMaster;
  hasLines: boolean;
  onAddParty: () => void;
  onEdit: () => void;
}

const shown = (value: string): string => (value === '' ? '---' : value);

export function CustomerPanel({ master, hasLines, onAddParty, onEdit }: CustomerPanelProps) {
  const rows: [string, string, string][] = [
    ['Customer', 'ledger_name', text(master.ledger_name)],
    ['Phone No.', 'ledger_phone', text(master.ledger_phone)],
    ['Date & Time', 'long_date', master.long_date ? formatDateTime(master.long_date) : ''],
  ];
  return (
    <section className="pw-vch-panel" data-part="CustomerPanel">
      <div className="pw-vch-panel-head">
        <h2 className="pw-vch-panel-title">CUSTOMER</h2>
        <IconButton icon={PlusIcon} size="sm" color="emerald" aria-label="Add party" title="Add party" disabled={!hasLines} onClick={onAddParty} />
        <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Edit invoice details" title="Edit invoice details" disabled={!hasLines} onClick={onEdit} />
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
