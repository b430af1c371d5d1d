// The columns and footer the per-table and per-waiter ticket summaries share.
import { formatAmount } from '../../db/formats';
import { AmountChip, StatItem, type GridColumn, type MenuOption } from '../../frame/kit';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import { averageKotValue, sumOf } from './kotTotals';

type Summary = { totalKots: number; pendingKots: number; invoicedKots: number; total_amount: number };

export function kotCountColumns<Row extends Summary>(): GridColumn<Row>[] {
  return [
    { name: 'TOTAL KOTS', selector: (row) => row.totalKots, width: '120px', center: true },
    { name: 'PENDING', selector: (row) => row.pendingKots, width: '100px', center: true },
    { name: 'INVOICED', selector: (row) => row.invoicedKots, width: '100px', center: true },
  ];
}

export function amountColumns<Row extends Summary>(menu: (row: Row) => MenuOption[]): GridColumn<Row>[] {
  return [
    { name: 'TOTAL AMOUNT', selector: (row) => formatAmount(row.total_amount), width: '140px', right: true },
    { name: 'AVG KOT VALUE', selector: (row) => formatAmount(averageKotValue(row.total_amount, row.totalKots)), width: '140px', right: true },
    actionColumn(menu),
  ];
}

export function SummaryFooter<Row extends Summary>({ label, rows }: { label: string; rows: Row[] }) {
  return (
    <>
      <StatItem label={label} value={rows.length} />
      <StatItem label="TOTAL KOTS" value={sumOf(rows, 'totalKots')} color="blue" />
      <FooterSpace />
      <AmountChip label="TOTAL SALES" value={formatAmount(sumOf(rows, 'total_amount'))} />
    </>
  );
}
