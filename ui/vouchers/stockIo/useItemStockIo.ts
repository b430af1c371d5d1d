// One item's stock IO for the shared report period: read on entry, when the
// item changes and on every VIEW (which hands the store a new period). Only
// the latest read is shown, and a failed read shows its message, never an
// empty page that looks like an item that did not move.
import { useEffect, useState } from 'react';
import type { Period } from '../../frame/period';
import { setPeriod, useAppDispatch, useAppSelector } from '../../frame/store';
import { REPORT_UNREADABLE } from '../../frame/grid/reportRead';
import { readItemStockIo, type ItemStockIo } from './stockIo';
import { itemFigures } from './stockIoFigures';

const NOTHING: ItemStockIo = { priceRows: [], movements: [], figures: itemFigures([], { inward: 0, outward: 0 }, []) };

export function useItemStockIo(itemId: string) {
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [data, setData] = useState<ItemStockIo>(NOTHING);
  const [loading, setLoading] = useState(true);
  const [failure, setFailure] = useState('');

  useEffect(() => {
    let live = true;
    setLoading(true);
    readItemStockIo(itemId, period).then(
      (read) => {
        if (!live) return;
        setData(read);
        setFailure('');
        setLoading(false);
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading stock movements', error });
        if (!live) return;
        setData(NOTHING);
        setFailure(REPORT_UNREADABLE);
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
  }, [itemId, period]);

  return { ...data, loading, failure, period, setPeriod: (p: Period) => dispatch(setPeriod(p)) };
}
