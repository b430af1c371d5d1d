// The ticket list that the history, one table's and one waiter's tickets
// share: the period's tickets, searched by number, table and invoice.
import { useMemo, useState, type ReactNode } from 'react';
import { ClipboardListIcon } from '../../frame/icons';
import { useNavigate } from '../../frame/navigation';
import type { KotReportRow } from '../kotReportRows';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad, type ReportLoader } from '../../frame/grid/useReportLoad';
import { KotListFooter, kotListColumns } from './kotColumns';
import { KOT_LIST_SEARCH, searchRows } from './kotTotals';

export interface KotListReportProps {
  page: string;
  /** The heading, from the rows as loaded. */
  title: (rows: readonly KotReportRow[]) => ReactNode;
  loadData: ReportLoader<KotReportRow>;
}

export function KotListReport({ page, title, loadData }: KotListReportProps) {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const load = useReportLoad(loadData);
  const shown = useMemo(() => searchRows(load.rows, KOT_LIST_SEARCH, search), [load.rows, search]);
  const columns = useMemo(() => kotListColumns(navigate), [navigate]);
  return (
    <ReportLayout
      page={page}
      icon={ClipboardListIcon}
      breadcrumb="Report / Kitchen Orders"
      title={title(load.rows)}
      load={load}
      search={search}
      setSearch={setSearch}
      columns={columns}
      rows={shown}
      panel
      footer={<KotListFooter rows={shown} />}
    />
  );
}

/** "KOT List", then " | " and the name when there is one. */
export const kotListTitle = (name: string) => (name === '' ? 'KOT List' : `KOT List | ${name}`);
