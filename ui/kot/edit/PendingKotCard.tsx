// One open ticket of a table: its lines, totals and time, with edit, print
// preview and delete.
import { formatAmount, formatTime } from '../../db/formats';
import { EditIcon, PrinterIcon, TrashIcon } from '../../frame/icons';
import { DataGrid, IconButton, type GridColumn } from '../../frame/kit';
import { num, text, type KotHeader, type KotLineView } from '../records';

export interface PendingKotCardProps {
  kot: KotHeader;
  lines: KotLineView[];
  onEdit: () => void;
  onPrint: () => void;
  onDelete: () => void;
}

const COLUMNS: GridColumn<KotLineView>[] = [
  { name: '#', width: '36px', selector: (_row, i) => i + 1 },
  { name: 'ITEM NAME', grow: 3, selector: (row) => text(row.item_name) },
  { name: 'QTY', width: '50px', center: true, selector: (row) => row.qnty_billed },
  { name: 'AMOUNT', width: '80px', right: true, selector: (row) => formatAmount(row.amount) },
];

export function PendingKotCard({ kot, lines, onEdit, onPrint, onDelete }: PendingKotCardProps) {
  return (
    <div className="pw-pending-card" data-kot={kot.id}>
      <div className="pw-pending-card-head">
        <span className="pw-pending-card-title">{`KOT # ${num(kot.kot_sl_no)}`}</span>
        <span className="pw-pending-card-actions">
          <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Edit KOT" title="Edit KOT" onClick={onEdit} />
          <IconButton icon={PrinterIcon} size="sm" color="emerald" aria-label="Print KOT" title="Print KOT" onClick={onPrint} />
          <IconButton icon={TrashIcon} size="sm" color="red" aria-label="Delete KOT" title="Delete KOT" onClick={onDelete} />
        </span>
      </div>
      <DataGrid className="pw-pending-card-lines" columns={COLUMNS} rows={lines} />
      <div className="pw-pending-card-foot">
        <span>{`Qty: ${num(kot.total_qnty)}`}</span>
        <span>{`Amt: ${formatAmount(kot.total_amount)}`}</span>
        <span className="pw-pending-card-time">{formatTime(kot.create_on)}</span>
      </div>
    </div>
  );
}
