// The purchase's supplier and bill: supplier, phone, the supplier's
// invoice number and date and the receipt date, with the add-party and
// edit buttons.
import { formatDate } from '../../db/formats';
import { text } from '../../db/values';
import { PartyPanel } from '../PartyPanel';
import type { VoucherMaster } from '../records';
import { shownBillDate } from './supplierDetails';

export interface SupplierPanelProps {
  master: VoucherMaster;
  hasLines: boolean;
  onAddParty: () => void;
  onEdit: () => void;
}

export function SupplierPanel({ master, ...actions }: SupplierPanelProps) {
  const rows: [string, string, string][] = [
    ['Supplier', 'ledger_name', text(master.ledger_name)],
    ['Phone No.', 'ledger_phone', text(master.ledger_phone)],
    ['Invoice No.', 'bill_no', text(master.bill_no)],
    ['Invoice Date', 'bill_dt', shownBillDate(master.bill_dt)],
    ['Receipt Date', 'long_date', master.long_date ? formatDate(master.long_date) : ''],
  ];
  return <PartyPanel part="SupplierPanel" title="SUPPLIER" editLabel="Edit supplier" rows={rows} {...actions} />;
}
