// The item totals of tickets that the period's summary and one waiter's
// share: one row per item, or per price row with "Show Variants" (on at
// entry), each leading to its lines.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { EyeIcon, PackageIcon } from '../../frame/icons';
import { AmountChip, Checkbox, IconButton, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import type { ItemSalesTotal } from '../kotReportRows';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad } from '../../frame/grid/useReportLoad';
import { itemTotals, searchRows, variantText } from './kotTotals';
import '../reports.css';

export interface ItemTotalsReportProps {
  page: string;
  title: ReactNode;
  read: (period: Period, variants: boolean) => Promise<ItemSalesTotal[]>;
  searchFields: readonly (keyof ItemSalesTotal)[];
  /** The period's summary totals every loaded row and starts each load with an empty search. */
  totalsOfAllRows: boolean;
}

export function ItemTotalsReport({ page, title, read, searchFields, totalsOfAllRows }: ItemTotalsReportProps) {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const [variants, setVariants] = useState(true);
  const loadData = useCallback((period: Period) => read(period, variants), [read, variants]);
  const clearSearch = useCallback(() => setSearch(''), []);
  const load = useReportLoad(loadData, totalsOfAllRows ? clearSearch : undefined);
  const shown = useMemo(() => searchRows(load.rows, searchFields, search), [load.rows, searchFields, search]);
  const totals = itemTotals(totalsOfAllRows ? load.rows : shown);
  const [from, to] = load.period;

  const columns = useMemo<GridColumn<ItemSalesTotal>[]>(
    () => [
      { name: '#', selector: (_row, i) => i + 1, width: '50px' },
      { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
      { name: 'VARIANT', selector: (row) => variantText(row.variant_name), width: '120px' },
      { name: 'QNTY SOLD', selector: (row) => `${text(row.qnty_billed)} ${text(row.unit)}`, width: '120px', right: true },
      { name: 'TOTAL AMOUNT', selector: (row) => formatAmount(row.amount), width: '150px', right: true },
      {
        name: 'VIEW',
        actions: true,
        width: '60px',
        center: true,
        cell: (row) => (
          <IconButton
            icon={EyeIcon}
            size="sm"
            color="blue"
            aria-label="View"
            title="View"
            onClick={() => void navigate(`/kot/${encodeURIComponent(text(row.id))}/${from}/${to}/item`)}
          />
        ),
      },
    ],
    [navigate, from, to],
  );

  return (
    <ReportLayout
      page={page}
      icon={PackageIcon}
      iconBg="var(--am600)"
      breadcrumb="Reports / Restaurant"
      title={title}
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Item Name..."
      toolbarChildren={<Checkbox className="pw-report-switch" label="Show Variants" checked={variants} onChange={(e) => setVariants(e.target.checked)} />}
      columns={columns}
      rows={shown}
      footer={
        <>
          <StatItem label="ITEM TYPES" value={totals.itemTypes} />
          <StatItem label="TOTAL QNTY" value={totals.qnty} color="blue" />
          <FooterSpace />
          <AmountChip label="TOTAL SALES" value={formatAmount(totals.amount)} />
        </>
      }
    />
  );
}
