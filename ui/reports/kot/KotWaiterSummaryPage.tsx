// "/kot/0/waiters": the period's tickets waiter by waiter, the tickets saved
// without a waiter together as NOT ASSIGNED; each row leads to its tickets
// and its item totals.
import { useMemo, useState } from 'react';
import { ArmchairIcon, ClipboardListIcon, EyeIcon, PackageIcon, UsersIcon } from '../../frame/icons';
import type { GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import type { WaiterKotSummary } from '../kotReportRows';
import { summariseKotsByWaiter } from '../kotReports';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad } from '../../frame/grid/useReportLoad';
import { searchWaiters, waiterLabel } from './kotTotals';
import { SummaryFooter, amountColumns, kotCountColumns } from './summaryColumns';

/** The waiter's path segment; the unassigned group's paths have none. */
export function waiterPath(row: Pick<WaiterKotSummary, 'waiter_id' | 'waiter_name'>, page: 'waiterkots' | 'waiteritems'): string {
  return row.waiter_name === '' ? `/kot/${page}` : `/kot/${encodeURIComponent(row.waiter_id)}/${page}`;
}

export function KotWaiterSummaryPage() {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const load = useReportLoad(summariseKotsByWaiter);
  const shown = useMemo(() => searchWaiters(load.rows, search), [load.rows, search]);
  const columns = useMemo<GridColumn<WaiterKotSummary>[]>(() => {
    const menu = (row: WaiterKotSummary) => [
      { label: 'View KOTs', icon: <EyeIcon size={16} />, onClick: () => void navigate(waiterPath(row, 'waiterkots')) },
      { label: 'View Tables', icon: <ArmchairIcon size={16} />, disabled: true },
      { label: 'View Items', icon: <PackageIcon size={16} />, onClick: () => void navigate(waiterPath(row, 'waiteritems')) },
      { label: 'View Invoices', icon: <ClipboardListIcon size={16} />, disabled: true },
    ];
    return [
      { name: '#', selector: (_row, i) => i + 1, width: '40px' },
      { name: 'WAITER NAME', selector: (row) => waiterLabel(row), grow: 1 },
      ...kotCountColumns<WaiterKotSummary>(),
      { name: 'ITEMS', selector: (row) => row.totalItems, width: '90px', right: true },
      { name: 'QNTY', selector: (row) => row.totalQnty, width: '90px', right: true },
      ...amountColumns(menu),
    ];
  }, [navigate]);

  return (
    <ReportLayout
      page="KotWaiterSummaryPage"
      icon={UsersIcon}
      breadcrumb="Reports / Restaurant"
      title="Waiter-wise KOT Summary"
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search Waiter..."
      columns={columns}
      rows={shown}
      footer={<SummaryFooter label="WAITERS" rows={shown} />}
    />
  );
}
