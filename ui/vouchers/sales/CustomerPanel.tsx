// The invoice's customer, phone and date, with the add-party and edit buttons.
import { formatDateTime } from '../../db/formats';
import { text } from '../../db/values';
import { PartyPanel } from '../PartyPanel';
import type { VoucherMaster } from '../records';

export interface CustomerPanelProps {
  master: VoucherMaster;
  hasLines: boolean;
  onAddParty: () => void;
  onEdit: () => void;
}

export function CustomerPanel({ master, ...actions }: CustomerPanelProps) {
  const rows: [string, string, string][] = [
    ['Customer', 'ledger_name', text(master.ledger_name)],
    ['Phone No.', 'ledger_phone', text(master.ledger_phone)],
    ['Date & Time', 'long_date', master.long_date ? formatDateTime(master.long_date) : ''],
  ];
  return <PartyPanel part="CustomerPanel" title="CUSTOMER" editLabel="Edit invoice details" rows={rows} {...actions} />;
}
