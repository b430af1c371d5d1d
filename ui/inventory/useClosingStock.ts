// Page state of the closing stock: the loaded rows and how they are narrowed.
// The search reloads by name and clears both boxes; VIEW ALL reloads every
// live row narrowed by the boxes as they stand; the kind filter works on the
// loaded rows. Only the latest load is shown.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { ALL_KINDS, listStockRows, narrowByBoxes, ofKind, searchStockRows, type StockRow } from './closingStock';

export function useClosingStock() {
  const [rows, setRows] = useState<StockRow[]>([]);
  const [search, setSearchText] = useState('');
  const [negativeOnly, setNegativeOnly] = useState(false);
  const [hideZero, setHideZero] = useState(false);
  const [kind, setKind] = useState(ALL_KINDS);
  const turn = useRef(0);
  const boxes = useRef({ negativeOnly, hideZero });
  boxes.current = { negativeOnly, hideZero };

  const viewAll = useCallback(async () => {
    const mine = ++turn.current;
    const found = await listStockRows();
    if (mine === turn.current) setRows(narrowByBoxes(found, boxes.current.negativeOnly, boxes.current.hideZero));
  }, []);

  const setSearch = useCallback(async (text: string) => {
    setSearchText(text);
    setNegativeOnly(false);
    setHideZero(false);
    const mine = ++turn.current;
    const found = await searchStockRows(text);
    if (mine === turn.current) setRows(found);
  }, []);

  useEffect(() => {
    void viewAll();
  }, [viewAll]);

  const shown = useMemo(() => ofKind(rows, kind), [rows, kind]);
  return { rows, shown, search, setSearch, negativeOnly, setNegativeOnly, hideZero, setHideZero, kind, setKind, viewAll };
}
