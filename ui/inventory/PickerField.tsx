// A search field whose results drop down under it; choosing one hands the
// row to the page and clears the search (see usePickerSearch).
import type { ReactNode } from 'react';
import { TextField } from '../frame/kit';
import { usePickerSearch } from './usePickerSearch';

export interface PickerFieldProps<Row> {
  label: string;
  placeholder: string;
  search: (text: string) => Promise<Row[]>;
  onPick: (row: Row) => void;
  renderRow: (row: Row) => ReactNode;
  rowKey: (row: Row) => string;
  error?: string;
  tabIndex?: number;
}

export function PickerField<Row>({ label, placeholder, search, onPick, renderRow, rowKey, error, tabIndex }: PickerFieldProps<Row>) {
  const { typed, results, change, clear } = usePickerSearch(search);

  const pick = (row: Row) => {
    clear();
    onPick(row);
  };

  return (
    <div className="pw-inv-picker">
      <TextField label={label} placeholder={placeholder} fullWidth tabIndex={tabIndex} value={typed} error={error} autoComplete="off" onChange={(e) => void change(e.target.value)} />
      {results.length > 0 && (
        <ul className="pw-inv-picker-list" role="listbox" aria-label={label}>
          {results.map((row) => (
            <li key={rowKey(row)} role="option" aria-selected={false}>
              <button type="button" onClick={() => pick(row)}>
                {renderRow(row)}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
