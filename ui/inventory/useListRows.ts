// The rows of a list page: read once on mount and again on `reload`; an
// answer arriving after the page has closed is dropped.
import { useCallback, useEffect, useRef, useState } from 'react';

export function useListRows<Row>(read: () => Promise<Row[]>): { rows: Row[]; reload: () => Promise<void> } {
  const [rows, setRows] = useState<Row[]>([]);
  const live = useRef(true);
  const reload = useCallback(async () => {
    const found = await read();
    if (live.current) setRows(found);
  }, [read]);
  useEffect(() => {
    live.current = true;
    void reload();
    return () => {
      live.current = false;
    };
  }, [reload]);
  return { rows, reload };
}
