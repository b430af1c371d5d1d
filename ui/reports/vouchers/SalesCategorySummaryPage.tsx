// "/vch/s/cats": what the period's sales sold, category by category (the
// item's present category).
import { useCallback } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import type { Period } from '../../frame/period';
import { VoucherGroups } from '../../accounts/voucherTypes';
import { sumOf } from '../kot/kotTotals';
import { categorySummaryTitle } from '../reportTitles';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import type { CategorySalesTotal } from '../voucherReportRows';
import { categorySummaryByGroup } from '../voucherReports';
import { CategoryReportFrame, searchFields } from '../VoucherReportFrame';

const COLUMNS: GridColumn<CategorySalesTotal>[] = [
  { name: '#', selector: (_row, i) => i + 1, width: '50px' },
  { name: 'CATEGORY', selector: (row) => text(row.cat_name) || 'Uncategorized', grow: 1 },
  { name: 'QNTY', selector: (row) => text(row.qnty_billed), width: '120px', right: true },
  { name: 'AMOUNT', selector: (row) => formatAmount(row.amount), width: '140px', right: true },
];

// The category's own name: "uncategorized" finds no row without one.
const filterRows = searchFields<CategorySalesTotal>(['cat_name']);

function renderFooter(rows: CategorySalesTotal[]) {
  return (
    <>
      <StatItem label="CATEGORIES" value={rows.length} />
      <StatItem label="TOTAL QNTY" value={sumOf(rows, 'qnty_billed')} color="blue" />
      <FooterSpace />
      <AmountChip label="TOTAL AMOUNT" value={formatAmount(sumOf(rows, 'amount'))} />
    </>
  );
}

const TITLE = categorySummaryTitle(VoucherGroups.SALES);

export function SalesCategorySummaryPage() {
  const loadData = useCallback((period: Period) => categorySummaryByGroup(VoucherGroups.SALES, period), []);
  return (
    <CategoryReportFrame
      page="SalesCategorySummaryPage"
      title={TITLE.title}
      subtitle={TITLE.subtitle}
      iconBg={TITLE.iconBg}
      columns={COLUMNS}
      loadData={loadData}
      searchPlaceholder="Search category..."
      filterRows={filterRows}
      renderFooter={renderFooter}
    />
  );
}
