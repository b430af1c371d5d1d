// A whole windowed list for an export or a print: read a chunk at a time
// with the progress shown as "Reading n of m rows...". Leaving the page, or a
// new reading of the list (period, search), drops the read: no further chunk
// is asked for and its rows are not handed on.
import { useCallback, useEffect, useRef, useState } from 'react';
import { readAllRows, type ListWindowSource } from './listWindow';

export interface ReadProgress {
  read: number;
  total: number;
}

export const progressText = ({ read, total }: ReadProgress): string => `Reading ${Math.min(read, total)} of ${total} rows...`;

export interface WholeList<Row> {
  /** Every row, or null when the read was dropped. A failed chunk throws. */
  readAll: () => Promise<Row[] | null>;
  /** While a read runs, how far it got; else null. */
  progress: ReadProgress | null;
}

export function useWholeList<Row>(source: Pick<ListWindowSource<Row, unknown>, 'rows'> | undefined, total: number): WholeList<Row> {
  const [progress, setProgress] = useState<ReadProgress | null>(null);
  const round = useRef(0);
  useEffect(() => {
    const mine = ++round.current;
    return () => {
      // A new source or leaving the page ends the read under way.
      if (round.current === mine) ++round.current;
      setProgress(null);
    };
  }, [source]);

  const readAll = useCallback(async () => {
    if (!source) return [];
    const mine = round.current;
    const live = () => round.current === mine;
    setProgress({ read: 0, total });
    try {
      return await readAllRows(source, (read) => live() && setProgress({ read, total }), live);
    } finally {
      if (live()) setProgress(null);
    }
  }, [source, total]);

  return { readAll, progress };
}
