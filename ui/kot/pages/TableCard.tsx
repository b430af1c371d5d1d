// One dining table on the floor dashboard: its state, running total and the
// buttons that state allows. A billed table takes no new order until cleared.
import { Button } from '../../frame/kit';
import { formatAmount } from '../../db/formats';
import { cardState, type CardState } from '../dashboard';
import { num, text, type TableRecord } from '../records';

export interface TableCardProps {
  table: TableRecord;
  onOpen: (path: string) => void;
  onClear: (table: TableRecord) => void;
}

const BADGE: Record<CardState, string> = { Billed: 'amber', Live: 'green', Available: 'grey' };

export function TableCard({ table, onOpen, onClear }: TableCardProps) {
  const state = cardState(table);
  const id = encodeURIComponent(table.id);
  return (
    <div className="pw-kot-card" data-state={state} data-table={table.id}>
      <div className="pw-kot-card-strip" />
      <div className="pw-kot-card-body">
        <span className="pw-kot-card-type">{text(table.table_type)}</span>
        <span className="pw-kot-card-name" title={text(table.table_name)}>
          {text(table.table_name)}
        </span>
        <div className="pw-kot-card-line">
          <span className={`pw-kot-badge pw-kot-badge-${BADGE[state]}`}>{state}</span>
          {num(table.curr_value) > 0 && <span className="pw-kot-card-amount">{`₹${formatAmount(table.curr_value)}`}</span>}
        </div>
      </div>
      <div className="pw-kot-card-buttons">
        {state === 'Billed' && (
          <>
            <Button variant="outline" onClick={() => onOpen(`/vch/${encodeURIComponent(text(table.invoice_id))}/105`)}>
              INVOICE
            </Button>
            <Button variant="secondary" onClick={() => onClear(table)}>
              CLEAR
            </Button>
          </>
        )}
        {state !== 'Billed' && <Button onClick={() => onOpen(`/kot/${id}/105/save`)}>KOT</Button>}
        {state === 'Live' && (
          <Button variant="outline" onClick={() => onOpen(`/kot/${id}/pending`)}>
            VIEW
          </Button>
        )}
      </div>
    </div>
  );
}
