// The state of a search box whose results drop down under it. Each change
// searches afresh and only the answer to the latest text is shown: one that
// arrives after a later change, or after a pick, is dropped.
import { useRef, useState } from 'react';

export function usePickerSearch<Row>(search: (text: string) => Promise<Row[]>) {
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

  /** Empties the box and its results, as after a pick. */
  const clear = () => {
    turn.current += 1;
    setTyped('');
    setResults([]);
  };

  return { typed, results, change, clear };
}
