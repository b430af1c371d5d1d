// A list of dining tables to move tickets to: badge, name and type; the
// chosen one highlighted and ticked.
import { text, type TableRecord } from '../records';

export interface TableChoiceListProps {
  tables: TableRecord[];
  chosen: number;
  onChoose: (index: number) => void;
  emptyText: string;
}

export function TableChoiceList({ tables, chosen, onChoose, emptyText }: TableChoiceListProps) {
  if (tables.length === 0) return <div className="pw-edit-note">{emptyText}</div>;
  return (
    <div className="pw-edit-tables" role="listbox" aria-label="Tables">
      {tables.map((table, index) => {
        const on = index === chosen;
        const name = text(table.table_name);
        return (
          <button
            type="button"
            key={table.id}
            role="option"
            aria-selected={on}
            data-table={table.id}
            className={on ? 'pw-edit-table pw-on' : 'pw-edit-table'}
            onClick={() => onChoose(index)}
          >
            <span className="pw-edit-table-badge">{name.charAt(0)}</span>
            <span className="pw-edit-table-text">
              <span className="pw-edit-table-name">{name}</span>
              <span className="pw-edit-table-type">{text(table.table_type)}</span>
            </span>
            {on && (
              <span className="pw-edit-table-check" aria-hidden="true">
                ✓
              </span>
            )}
          </button>
        );
      })}
    </div>
  );
}
