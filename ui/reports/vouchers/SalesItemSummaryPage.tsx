// "/vch/s/items": what the period's sales sold, item by item, or price row
// by price row with "Show Variants" (off at entry).
import { useCallback, useMemo, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { AmountChip, Checkbox, StatItem, type GridColumn } from '../../frame/kit';
import type { Period } from '../../frame/period';
import { VoucherGroups } from '../../accounts/voucherTypes';
import { itemTotals, variantText } from '../kot/kotTotals';
import { itemSummaryTitle } from '../reportTitles';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import type { ItemSalesTotal } from '../voucherReportRows';
import { itemSummaryByGroup } from '../voucherReports';
import { ItemReportFrame, searchFields } from '../VoucherReportFrame';
import '../reports.css';

const COLUMNS: GridColumn<ItemSalesTotal>[] = [
  { name: '#', selector: (_row, i) => i + 1, width: '50px' },
  { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
  { name: 'VARIANT', selector: (row) => variantText(row.variant_name), width: '120px' },
  { name: 'QNTY', selector: (row) => `${text(row.qnty_billed)} ${text(row.unit)}`, width: '120px', right: true },
  { name: 'AMOUNT', selector: (row) => formatAmount(row.amount), width: '140px', right: true },
];

const filterRows = searchFields<ItemSalesTotal>(['item_name', 'variant_name']);

function renderFooter(rows: ItemSalesTotal[]) {
  const totals = itemTotals(rows);
  return (
    <>
      <StatItem label="ITEM TYPES" value={totals.itemTypes} />
      <StatItem label="TOTAL QNTY" value={totals.qnty} color="blue" />
      <FooterSpace />
      <AmountChip label="TOTAL AMOUNT" value={formatAmount(totals.amount)} />
    </>
  );
}

export function SalesItemSummaryPage() {
  const [variants, setVariants] = useState(false);
  const loadData = useCallback((period: Period) => itemSummaryByGroup(VoucherGroups.SALES, period, variants), [variants]);
  const title = useMemo(() => itemSummaryTitle(VoucherGroups.SALES), []);
  return (
    <ItemReportFrame
      page="SalesItemSummaryPage"
      title={title.title}
      subtitle={title.subtitle}
      iconBg={title.iconBg}
      columns={COLUMNS}
      loadData={loadData}
      searchPlaceholder="Search item name, variant..."
      filterRows={filterRows}
      renderFooter={renderFooter}
      toolbarChildren={<Checkbox className="pw-report-switch" label="Show Variants" checked={variants} onChange={(e) => setVariants(e.target.checked)} />}
    />
  );
}
