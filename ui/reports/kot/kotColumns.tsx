// The columns, row menus and footer of the ticket lists (history, one
// table's and one waiter's tickets), and the columns the other ticket pages
// share with them.
import type { NavigateFunction } from 'react-router';
import { formatAmount, formatDate, formatTime } from '../../db/formats';
import { num, text } from '../../db/values';
import { CircleCheckIcon, ClockIcon, ClipboardListIcon, EyeIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn, type MenuOption } from '../../frame/kit';
import type { KotListTotals, KotReportRow } from '../kotReportRows';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import { hasInvoiceNo } from './kotTotals';
import '../reports.css';

type Col = GridColumn<KotReportRow>;

export const position: Col = { name: '#', selector: (_row, i) => i + 1, width: '40px' };
export const dateCol: Col = { name: 'DATE', selector: (row) => formatDate(row.long_date), width: '100px' };
export const timeCol: Col = { name: 'TIME', selector: (row) => formatTime(row.long_date), width: '100px' };
export const kotNoCol: Col = { name: 'KOT NO.', selector: (row) => num(row.kot_sl_no), width: '100px' };
export const tableCol: Col = { name: 'TABLE', selector: (row) => text(row.table_name), grow: 1 };
export const kotTypeCol: Col = { name: 'KOT TYPE', selector: (row) => text(row.kot_type_name), width: '150px' };
export const itemsCol: Col = { name: 'ITEMS', selector: (row) => num(row.item_count), width: '70px', right: true };
export const qntyCol: Col = { name: 'QNTY', selector: (row) => num(row.total_qnty), width: '70px', right: true };
export const totalCol: Col = { name: 'TOTAL', selector: (row) => formatAmount(row.total_amount), width: '100px', right: true };

const statusCol: Col = {
  name: 'STATUS',
  width: '140px',
  cell: (row) =>
    hasInvoiceNo(row) ? (
      <span className="pw-report-status pw-report-invoiced">
        <CircleCheckIcon size={14} /> {text(row.invoice_no)}
      </span>
    ) : (
      <span className="pw-report-status pw-report-pending">
        <ClockIcon size={14} /> PENDING
      </span>
    ),
};

export const kotPath = (row: Pick<KotReportRow, 'id'>) => `/kot/${encodeURIComponent(row.id)}/edit`;
/** The sales voucher page of the ticket's type. */
export const invoicePath = (row: Pick<KotReportRow, 'invoice_id' | 'kot_type'>) => `/vch/${encodeURIComponent(text(row.invoice_id))}/${num(row.kot_type)}`;

export const viewKot = (navigate: NavigateFunction, row: KotReportRow): MenuOption => ({ label: 'View KOT', icon: <EyeIcon size={16} />, onClick: () => void navigate(kotPath(row)) });
export const viewInvoice = (navigate: NavigateFunction, row: KotReportRow): MenuOption => ({
  label: 'View Invoice',
  icon: <ClipboardListIcon size={16} />,
  onClick: () => void navigate(invoicePath(row)),
});

export function kotListColumns(navigate: NavigateFunction): Col[] {
  const menu = (row: KotReportRow) => [viewKot(navigate, row), ...(text(row.invoice_id) !== '' ? [viewInvoice(navigate, row)] : [])];
  return [position, dateCol, timeCol, kotNoCol, tableCol, statusCol, kotTypeCol, itemsCol, qntyCol, totalCol, actionColumn(menu)];
}

/** TOTAL KOTS, INVOICED (with an invoice number), PENDING (the rest) and KOT TOTAL, over the whole list. */
export function KotListFooter({ totals }: { totals: KotListTotals }) {
  return (
    <>
      <StatItem label="TOTAL KOTS" value={totals.kots} />
      <StatItem label="INVOICED" value={totals.invoiced} color="blue" />
      <StatItem label="PENDING" value={totals.kots - totals.invoiced} color="amber" />
      <FooterSpace />
      <AmountChip label="KOT TOTAL" value={formatAmount(totals.amount)} />
    </>
  );
}
