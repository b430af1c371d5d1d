// The page every report shares, top to bottom: the header, the period
// toolbar with the search and the page's own controls, the grid of the
// visible rows (with the page's empty text), and the footer of totals. A
// failed read shows its message in place of the totals.
import type { ReactNode } from 'react';
import { Alert, DataGrid, FooterBar, PageHeader, PeriodToolbar, type GridColumn, type IconLike } from '../kit';
import { isWindowed, type WindowedRows } from './listWindow';
import type { ReportLoad } from './useReportLoad';
import './reportLayout.css';

export interface ReportLayoutProps<Row> {
  page: string;
  icon?: IconLike;
  iconBg?: string;
  breadcrumb?: ReactNode;
  title?: ReactNode;
  onClose?: () => void;
  load: Pick<ReportLoad<Row>, 'period' | 'setPeriod' | 'loading' | 'failure'>;
  search: string;
  setSearch: (text: string) => void;
  searchPlaceholder?: string;
  toolbarChildren?: ReactNode;
  columns: GridColumn<Row>[];
  /** The visible rows, or a windowed list of them. */
  rows: readonly Row[] | WindowedRows<Row>;
  /** Shown under an empty grid while no read runs. */
  emptyText?: string;
  footer?: ReactNode;
  /** The ticket lists and the voucher frames draw the grid in a bordered panel. */
  panel?: boolean;
}

export function ReportLayout<Row>(props: ReportLayoutProps<Row>) {
  const { page, icon, iconBg, breadcrumb, title, onClose, load, search, setSearch, searchPlaceholder, toolbarChildren, columns, rows, emptyText, footer, panel = false } = props;
  const failed = load.failure !== '';
  const count = isWindowed(rows) ? rows.count : rows.length;
  return (
    <div className="pw-page pw-report" data-page={page}>
      <PageHeader icon={icon} iconBg={iconBg} breadcrumb={breadcrumb} title={title} onClose={onClose} />
      <PeriodToolbar period={load.period} setPeriod={load.setPeriod} search={search} setSearch={setSearch} searchPlaceholder={searchPlaceholder}>
        {toolbarChildren}
      </PeriodToolbar>
      {failed && <Alert variant="error" className="pw-report-failure" message={load.failure} />}
      <div className={panel ? 'pw-report-body pw-report-panel' : 'pw-report-body'}>
        <DataGrid columns={columns} rows={rows} />
        {emptyText && !load.loading && !failed && count === 0 && <div className="pw-report-empty">{emptyText}</div>}
      </div>
      {footer != null && !failed && <FooterBar className="pw-report-footer">{footer}</FooterBar>}
    </div>
  );
}

/** Free space in a footer between the figures and the amount chip. */
export function FooterSpace() {
  return <span className="pw-report-space" />;
}
