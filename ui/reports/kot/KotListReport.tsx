// The ticket list that the history, one table's and one waiter's tickets
// share: the period's tickets a window at a time, searched in SQL by number,
// table and invoice, the footer over the whole list.
import { useMemo, type ReactNode } from 'react';
import { ClipboardListIcon } from '../../frame/icons';
import { useNavigate } from '../../frame/navigation';
import type { KotListTotals, KotReportRow } from '../kotReportRows';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import { useWindowedReport, type ReportSource } from '../useWindowedReport';
import { KotListFooter, kotListColumns } from './kotColumns';

export interface KotListReportProps {
  page: string;
  /** The heading, from the list's figures once read. */
  title: (totals: KotListTotals | undefined) => ReactNode;
  source: ReportSource<KotReportRow, KotListTotals>;
}

export function KotListReport({ page, title, source }: KotListReportProps) {
  const navigate = useNavigate();
  const { list, load, search, setSearch } = useWindowedReport(source);
  const columns = useMemo(() => kotListColumns(navigate), [navigate]);
  return (
    <ReportLayout
      page={page}
      icon={ClipboardListIcon}
      breadcrumb="Report / Kitchen Orders"
      title={title(list.totals)}
      load={load}
      search={search}
      setSearch={setSearch}
      columns={columns}
      rows={list.rows}
      panel
      footer={list.totals ? <KotListFooter totals={list.totals} /> : <span />}
    />
  );
}

/** "KOT List", then " | " and the name when there is one. */
export const kotListTitle = (name: string) => (name === '' ? 'KOT List' : `KOT List | ${name}`);
