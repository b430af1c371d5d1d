// The ticket being taken: number box, table, waiter, its lines with their
// quantity steps, and the totals.
import { formatAmount } from '../../db/formats';
import { MinusIcon, PlusIcon, UserSquareIcon } from '../../frame/icons';
import { DataGrid, IconButton, type GridColumn } from '../../frame/kit';
import { text, type KotLine } from '../records';
import { totalAmount, totalQuantity } from './kotLines';

export interface OrderPaneProps {
  tableName: string;
  waiterName: string;
  lines: KotLine[];
  disabled: boolean;
  onStep: (lineId: string, up: boolean) => void;
  onPickWaiter: () => void;
}

export function OrderPane({ tableName, waiterName, lines, disabled, onStep, onPickWaiter }: OrderPaneProps) {
  // The ticket is about 300 pixels wide in a 1000-pixel window with the sidebar open: the fixed
  // widths leave the name its least share there, and AMOUNT and ACTIONS hold their headings.
  const columns: GridColumn<KotLine>[] = [
    { name: '#', width: '28px', selector: (_row, i) => i + 1 },
    { name: 'ITEM NAME', grow: 3, cell: (row) => <span className="pw-order-line-name" title={text(row.item_name)}>{text(row.item_name)}</span> },
    { name: 'QTY', width: '40px', center: true, selector: (row) => row.qnty_billed },
    { name: 'AMOUNT', width: '88px', right: true, selector: (row) => formatAmount(row.amount) },
    {
      name: 'ACTIONS',
      actions: true,
      width: '70px',
      center: true,
      cell: (row) => (
        <span className="pw-order-steps">
          <IconButton icon={PlusIcon} size="xs" variant="outline" color="emerald" className="pw-order-plus" aria-label="One more" title="One more" disabled={disabled} onClick={() => onStep(row.id, true)} />
          <IconButton icon={MinusIcon} size="xs" variant="outline" color="red" className="pw-order-minus" aria-label="One less" title="One less" disabled={disabled} onClick={() => onStep(row.id, false)} />
        </span>
      ),
    },
  ];
  return (
    <section className="pw-order-ticket" aria-label="Order">
      <div className="pw-order-boxes">
        <div className="pw-order-box">
          <span className="pw-order-box-label">KOT NO.</span>
          <span className="pw-order-box-value">AUTO</span>
        </div>
        <div className="pw-order-box">
          <span className="pw-order-box-label">DINING TABLE</span>
          <span className="pw-order-box-value" data-field="table">{tableName || '-'}</span>
        </div>
        <button type="button" className="pw-order-waiter" name="waiter" onClick={onPickWaiter} disabled={disabled}>
          <span className="pw-order-box-label">
            <UserSquareIcon size={14} /> Assign
          </span>
          <span className="pw-order-box-value" data-field="waiter">{waiterName || 'WAITER'}</span>
        </button>
      </div>
      <DataGrid className="pw-order-lines" columns={columns} rows={lines} />
      <div className="pw-order-totals">
        <span>
          Total Quantity <b data-field="total-qty">{totalQuantity(lines)}</b>
        </span>
        <span>
          Grand Total <b data-field="grand-total">{formatAmount(totalAmount(lines))}</b>
        </span>
      </div>
    </section>
  );
}
