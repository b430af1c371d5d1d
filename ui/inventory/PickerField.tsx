// A search field whose results drop down under it; choosing one hands the
// row to the page and clears the search. Each change searches afresh, and an
// answer that arrives after a later change is dropped.
import { useRef, useState, type ReactNode } from 'react';
import { TextField } from '../frame/kit';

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
  const [typed, setTyped] = useState('');
  const [results, setResults] = useState<Row[]>([]);
  const turn = useRef(0);

  const change = async (value: string) => {
    setTyped(value);
    const mine = ++turn.current;
    if (value === '') {
      setResults([]);
      return;
    }
    const rows = await search(value);
    if (mine === turn.current) setResults(rows);
  };

  const pick = (row: Row) => {
    turn.current += 1;
    setTyped('');
    setResults([]);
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
