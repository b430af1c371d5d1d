// A typed text once the typing pauses: a search over a year in SQL runs once
// for a word, not once for each key.
import { useEffect, useState } from 'react';

export const SETTLE_MS = 200;

export function useSettledText(text: string, ms = SETTLE_MS): string {
  const [settled, setSettled] = useState(text);
  useEffect(() => {
    if (text === '') {
      setSettled('');
      return;
    }
    const timer = setTimeout(() => setSettled(text), ms);
    return () => clearTimeout(timer);
  }, [text, ms]);
  return settled;
}
