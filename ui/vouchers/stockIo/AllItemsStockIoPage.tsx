// Every item's inward and outward quantity and value in the report period.
// The footer totals the rows the search leaves, one quantity total per unit.
import { useCallback, useMemo, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { ArrowUpRightIcon } from '../../frame/icons';
import { StatItem, type GridColumn } from '../../frame/kit';
import type { Period } from '../../frame/period';
import { variantColumn } from '../../inventory/itemList';
import { searchRows } from '../../frame/grid/rowSearch';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad } from '../../frame/grid/useReportLoad';
import { readStockIoSummary, type StockIoSummaryRow } from './stockIo';
import { orDash, summaryQty, SUMMARY_SEARCH } from './stockIoColumns';
import { perUnitTotals } from './stockIoFigures';

const COLUMNS: GridColumn<StockIoSummaryRow>[] = [
  { name: '#', width: '48px', selector: (_row, i) => i + 1 },
  { name: 'ITEM NAME', grow: 3, selector: (row) => orDash(row.item_name) },
  { name: 'VARIANT', grow: 1, selector: variantColumn },
  { name: 'IN QNTY', width: '120px', right: true, selector: (row) => summaryQty(row, num(row.in_qnty)) },
  { name: 'IN VALUE', width: '110px', right: true, selector: (row) => formatAmount(row.in_value) },
  { name: 'OUT QNTY', width: '120px', right: true, selector: (row) => summaryQty(row, num(row.out_qnty)) },
  { name: 'OUT VALUE', width: '110px', right: true, selector: (row) => formatAmount(row.out_value) },
];

const unitOf = (row: StockIoSummaryRow) => ({ unit: text(row.unit), decimals: num(row.unit_decimal) });

export function StockIoFooter({ rows }: { rows: readonly StockIoSummaryRow[] }) {
  const value = (field: 'in_value' | 'out_value') => formatAmount(rows.reduce((sum, r) => sum + num(r[field]), 0));
  return (
    <>
      <StatItem label="IN QNTY" value={<span data-field="in_qnty">{perUnitTotals(rows, (r) => num(r.in_qnty), unitOf)}</span>} />
      <StatItem label="IN VALUE" value={<span data-field="in_value">{value('in_value')}</span>} />
      <StatItem label="OUT QNTY" value={<span data-field="out_qnty">{perUnitTotals(rows, (r) => num(r.out_qnty), unitOf)}</span>} />
      <StatItem label="OUT VALUE" value={<span data-field="out_value">{value('out_value')}</span>} />
    </>
  );
}

export function AllItemsStockIoPage() {
  const read = useCallback((period: Period) => readStockIoSummary(period), []);
  const load = useReportLoad(read);
  const [search, setSearch] = useState('');
  const rows = useMemo(() => searchRows(load.rows, SUMMARY_SEARCH, search), [load.rows, search]);
  return (
    <ReportLayout
      page="AllItemsStockIoPage"
      icon={ArrowUpRightIcon}
      breadcrumb="Inventory / Stock IO"
      title="STOCK IO - ALL ITEMS"
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Item Name..."
      columns={COLUMNS}
      rows={rows}
      panel
      footer={<StockIoFooter rows={rows} />}
    />
  );
}
