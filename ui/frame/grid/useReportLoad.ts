// A report page's rows for the shared report period: read on entry, again
// whenever the period or the page's load changes (a VIEW of the same dates
// hands a new pair, so it reads again). Only the latest read is shown: an
// older answer that arrives late never puts one period's rows under
// another's dates. A failed read shows no rows and the failure, never an
// empty report that looks like a quiet period.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Period } from '../period';
import { setPeriod, useAppDispatch, useAppSelector } from '../store';
import { REPORT_UNREADABLE } from './reportRead';

export type ReportLoader<Row> = (period: Period) => Promise<Row[] | undefined | null>;

export interface ReportLoad<Row> {
  rows: Row[];
  loading: boolean;
  /** The failure's message, or "". */
  failure: string;
  period: Period;
  setPeriod: (period: Period) => void;
}

export function useReportLoad<Row>(loadData: ReportLoader<Row> | undefined, onLoaded?: () => void): ReportLoad<Row> {
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [rows, setRows] = useState<Row[]>([]);
  const [loading, setLoading] = useState(false);
  const [failure, setFailure] = useState('');
  // A notice after each read, not an input of it.
  const notice = useRef(onLoaded);
  notice.current = onLoaded;

  useEffect(() => {
    let live = true;
    if (!loadData) {
      setRows([]);
      setFailure('');
      return;
    }
    setLoading(true);
    loadData(period).then(
      (found) => {
        if (!live) return;
        setRows(found ?? []);
        setFailure('');
        setLoading(false);
        notice.current?.();
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading a report', error });
        if (!live) return;
        setRows([]);
        setFailure(REPORT_UNREADABLE);
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
  }, [loadData, period]);

  return { rows, loading, failure, period, setPeriod: (p) => dispatch(setPeriod(p)) };
}

/**
 * The page's load, handed anew after each `reload` (a delete), so the page
 * reads the period again with it.
 */
export function useReloadableLoad<Row>(read: ReportLoader<Row>): { loadData: ReportLoader<Row>; reload: () => void } {
  const [round, setRound] = useState(0);
  // `round` is in the list only to make a new function after each reload.
  const loadData = useCallback((period: Period) => read(period), [read, round]);
  const reload = useCallback(() => setRound((n) => n + 1), []);
  return { loadData, reload };
}
