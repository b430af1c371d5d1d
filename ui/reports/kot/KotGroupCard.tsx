// One ticket of an invoice: its lines, totals and time, with a reprint.
import { formatAmount, formatTime } from '../../db/formats';
import { num, text } from '../../db/values';
import { PrinterIcon } from '../../frame/icons';
import { DataGrid, IconButton, type GridColumn } from '../../frame/kit';
import type { KotHeader, KotLineView } from '../../kot/records';

const COLUMNS: GridColumn<KotLineView>[] = [
  { name: '#', selector: (_row, i) => i + 1, width: '40px' },
  { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
  { name: 'QTY', selector: (row) => num(row.qnty_billed), width: '60px', right: true },
  { name: 'AMOUNT', selector: (row) => formatAmount(row.amount), width: '80px', right: true },
];

/** The ticket's own lines among the invoice's. */
export function KotGroupLines({ lines }: { lines: KotLineView[] }) {
  return <DataGrid className="pw-kotgrp-lines" columns={COLUMNS} rows={lines} />;
}

export interface KotGroupCardProps {
  kot: KotHeader;
  lines: KotLineView[];
  onPrint: () => void;
}

export function KotGroupCard({ kot, lines, onPrint }: KotGroupCardProps) {
  return (
    <div className="pw-kotgrp-card" data-kot={kot.id}>
      <div className="pw-kotgrp-card-head">
        <span>{`KOT # ${num(kot.kot_sl_no)}`}</span>
        <IconButton icon={PrinterIcon} size="sm" aria-label="Print KOT" title="Print KOT" onClick={onPrint} />
      </div>
      <KotGroupLines lines={lines} />
      <div className="pw-kotgrp-card-foot">
        <span>{`Qty: ${num(kot.total_qnty)}`}</span>
        <span>{`Amt: ${formatAmount(kot.total_amount)}`}</span>
        <span className="pw-kotgrp-time">{formatTime(kot.create_on)}</span>
      </div>
    </div>
  );
}
