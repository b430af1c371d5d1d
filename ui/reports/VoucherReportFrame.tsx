// The three frames the voucher reports are built on. A page gives a frame
// its title, columns, load, search filter and footer; the frame does the
// header, the period toolbar, loading, searching, the empty text and the
// footer bar. The item and category frames differ only in their defaults.
// The voucher frame's lists may hold a year of vouchers: the page gives it a
// window source for a period and search, the grid reads the rows in view,
// and the footer shows the source's totals over the whole list. A frame
// reads again whenever the page hands it a different `loadData` or `source`
// (its group, variants switch, table or reload counter changed).
import { useMemo, useState, type ReactNode } from 'react';
import type { ListWindowSource } from '../frame/grid/listWindow';
import type { Period } from '../frame/period';
import { searchRows } from '../frame/grid/rowSearch';
import { ClipboardListIcon, PackageIcon, ShapesIcon } from '../frame/icons';
import type { GridColumn, IconLike } from '../frame/kit';
import { ReportColours } from './reportTitles';
import { ReportLayout } from '../frame/grid/ReportLayout';
import { useReportLoad, type ReportLoader } from '../frame/grid/useReportLoad';
import { useWindowedReport } from './useWindowedReport';

export interface ReportFrameProps<Row> {
  title?: string;
  subtitle?: string;
  icon?: IconLike;
  iconBg?: string;
  columns?: GridColumn<Row>[];
  loadData?: ReportLoader<Row>;
  onClose?: () => void;
  emptyText?: string;
  searchPlaceholder?: string;
  filterRows?: (rows: Row[], search: string) => Row[];
  renderFooter?: (rows: Row[]) => ReactNode;
  toolbarChildren?: ReactNode;
  /** The page's name on its root element. */
  page?: string;
}

type FrameDefaults = Required<Pick<ReportFrameProps<unknown>, 'title' | 'subtitle' | 'icon' | 'iconBg' | 'emptyText' | 'searchPlaceholder'>>;

/** The frame's titles, icon and texts: the page's own, else the frame's defaults. */
function framing(defaults: FrameDefaults, props: Partial<FrameDefaults> & { page?: string }) {
  return {
    page: props.page ?? defaults.title,
    icon: props.icon ?? defaults.icon,
    iconBg: props.iconBg ?? defaults.iconBg,
    breadcrumb: props.subtitle ?? defaults.subtitle,
    title: props.title ?? defaults.title,
    searchPlaceholder: props.searchPlaceholder ?? defaults.searchPlaceholder,
    emptyText: props.emptyText ?? defaults.emptyText,
  };
}

function ReportFrame<Row>(defaults: FrameDefaults, props: ReportFrameProps<Row>) {
  const { columns = [], loadData, onClose, filterRows, renderFooter, toolbarChildren } = props;
  const [search, setSearch] = useState('');
  const load = useReportLoad(loadData);
  const shown = useMemo(() => (filterRows ? filterRows(load.rows, search) : load.rows), [filterRows, load.rows, search]);
  return (
    <ReportLayout
      {...framing(defaults, props)}
      onClose={onClose}
      load={load}
      search={search}
      setSearch={setSearch}
      toolbarChildren={toolbarChildren}
      columns={columns}
      rows={shown}
      footer={renderFooter?.(shown)}
      panel
    />
  );
}

const VOUCHER_DEFAULTS: FrameDefaults = {
  title: 'Voucher History',
  subtitle: 'Voucher Reporting',
  icon: ClipboardListIcon,
  iconBg: ReportColours.blue,
  emptyText: 'No vouchers found for the selected period.',
  searchPlaceholder: 'Quick search...',
};
const ITEM_DEFAULTS: FrameDefaults = {
  title: 'Item Summary',
  subtitle: 'Item Reporting',
  icon: PackageIcon,
  iconBg: ReportColours.amber,
  emptyText: 'No items found for the selected period.',
  searchPlaceholder: 'Search items...',
};
const CATEGORY_DEFAULTS: FrameDefaults = {
  title: 'Category Summary',
  subtitle: 'Category Reporting',
  icon: ShapesIcon,
  iconBg: ReportColours.teal,
  emptyText: 'No categories found for the selected period.',
  searchPlaceholder: 'Search categories...',
};

export interface WindowedFrameProps<Row, Totals> extends Omit<ReportFrameProps<Row>, 'loadData' | 'filterRows' | 'renderFooter'> {
  /** The list for a period and search text; a new function reads again. */
  source?: (period: Period, search: string) => ListWindowSource<Row, Totals>;
  /** The footer over the whole list's totals. */
  renderFooter?: (totals: Totals) => ReactNode;
}

export function VoucherReportFrame<Row, Totals>(props: WindowedFrameProps<Row, Totals>) {
  const { columns = [], source, onClose, renderFooter, toolbarChildren } = props;
  const { list, load, search, setSearch } = useWindowedReport(source);
  return (
    <ReportLayout
      {...framing(VOUCHER_DEFAULTS, props)}
      onClose={onClose}
      load={load}
      search={search}
      setSearch={setSearch}
      toolbarChildren={toolbarChildren}
      columns={columns}
      rows={list.rows}
      footer={renderFooter && (list.totals !== undefined ? renderFooter(list.totals) : <span />)}
      panel
    />
  );
}

export function ItemReportFrame<Row>(props: ReportFrameProps<Row>) {
  return ReportFrame(ITEM_DEFAULTS, props);
}

export function CategoryReportFrame<Row>(props: ReportFrameProps<Row>) {
  return ReportFrame(CATEGORY_DEFAULTS, props);
}

/** The frames' search: a row stays when one of the fields, lower-cased, holds the text; absent fields never match. */
export function searchFields<Row extends object>(fields: readonly (keyof Row)[]): (rows: Row[], search: string) => Row[] {
  return (rows, search) => searchRows(rows, fields, search);
}
