// "/kot/0/waiters": the period's tickets waiter by waiter, the tickets saved
// without a waiter together as NOT ASSIGNED; each row leads to its tickets
// and its item totals.
import { useMemo, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { ArmchairIcon, ClipboardListIcon, EyeIcon, PackageIcon, UsersIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import type { WaiterKotSummary } from '../kotReportRows';
import { summariseKotsByWaiter } from '../kotReports';
import { FooterSpace, ReportLayout } from '../ReportLayout';
import { RowMenu } from '../RowMenu';
import { useReportLoad } from '../useReportLoad';
import { averageKotValue, searchWaiters, sumOf, waiterLabel } from './kotTotals';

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
      { name: 'TOTAL KOTS', selector: (row) => row.totalKots, width: '120px', center: true },
      { name: 'PENDING', selector: (row) => row.pendingKots, width: '100px', center: true },
      { name: 'INVOICED', selector: (row) => row.invoicedKots, width: '100px', center: true },
      { name: 'ITEMS', selector: (row) => row.totalItems, width: '90px', right: true },
      { name: 'QNTY', selector: (row) => row.totalQnty, width: '90px', right: true },
      { name: 'TOTAL AMOUNT', selector: (row) => formatAmount(row.total_amount), width: '140px', right: true },
      { name: 'AVG KOT VALUE', selector: (row) => formatAmount(averageKotValue(row.total_amount, row.totalKots)), width: '140px', right: true },
      { name: 'ACTION', width: '60px', center: true, cell: (row) => <RowMenu options={menu(row)} /> },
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
      footer={
        <>
          <StatItem label="WAITERS" value={shown.length} />
          <StatItem label="TOTAL KOTS" value={sumOf(shown, 'totalKots')} color="blue" />
          <FooterSpace />
          <AmountChip label="TOTAL SALES" value={formatAmount(sumOf(shown, 'total_amount'))} />
        </>
      }
    />
  );
}
