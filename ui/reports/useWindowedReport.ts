// A report list read a window at a time for the shared report period and
// the page's search: the source is made anew for each period and each
// settled search text (or when the page hands a new `source`, after a
// delete), and the reading it replaces is dropped. A failed read shows the
// report's failure message, never an empty list that looks like a quiet
// period.
import { useMemo, useState } from 'react';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { useSettledText } from '../frame/grid/useSettledText';
import { useWindowedList, type WindowedList } from '../frame/grid/useWindowedList';
import type { Period } from '../frame/period';
import { setPeriod, useAppDispatch, useAppSelector } from '../frame/store';
import { REPORT_UNREADABLE } from '../frame/grid/reportRead';
import type { ReportLoad } from '../frame/grid/useReportLoad';

export type ReportSource<Row, Totals> = (period: Period, search: string) => ListWindowSource<Row, Totals>;

export interface WindowedReport<Row, Totals> {
  list: WindowedList<Row, Totals>;
  load: Pick<ReportLoad<Row>, 'period' | 'setPeriod' | 'loading' | 'failure'>;
  search: string;
  setSearch: (text: string) => void;
}

export function useWindowedReport<Row, Totals>(source: ReportSource<Row, Totals> | undefined): WindowedReport<Row, Totals> {
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [search, setSearch] = useState('');
  const settled = useSettledText(search);
  const reading = useMemo(() => source?.(period, settled), [source, period, settled]);
  // A new `source` for the same period and search (after a delete) reads the same list again.
  const list = useWindowedList(reading, `${period.join('|')}|${settled}`);
  const load = { period, setPeriod: (p: Period) => dispatch(setPeriod(p)), loading: list.loading, failure: list.failed ? REPORT_UNREADABLE : '' };
  return { list, load, search, setSearch };
}
