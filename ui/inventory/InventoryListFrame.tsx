// The frame every inventory list is drawn in: the header, the search toolbar
// holding the page's own actions, the grid, and a footer of the page's
// figures closed by EXPORT and PRINT. A list without export or print shows
// the button disabled, with `unavailableTitle` as its hover text.
import type { ReactNode } from 'react';
import { DownloadIcon, MoreVerticalIcon, PrinterIcon } from '../frame/icons';
import { ActionMenu, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, Button, type GridColumn, type IconLike, type MenuOption } from '../frame/kit';
import './inventory.css';

export interface InventoryListFrameProps<Row> {
  page: string;
  icon: IconLike;
  breadcrumb?: string;
  title: string;
  search: string;
  setSearch: (text: string) => void;
  searchPlaceholder: string;
  toolbarClassName?: string;
  /** The toolbar's buttons, right of the search field. */
  actions: ReactNode;
  columns: GridColumn<Row>[];
  rows: Row[];
  /** The footer's figures, left of EXPORT and PRINT. */
  figures: ReactNode;
  onExport?: () => void;
  onPrint?: () => void;
  unavailableTitle?: string;
  /** The page's dialogs. */
  children?: ReactNode;
}

export function InventoryListFrame<Row>(props: InventoryListFrameProps<Row>) {
  const { page, icon, breadcrumb = 'Inventory / Items', title, onExport, onPrint, unavailableTitle } = props;
  return (
    <div className="pw-inv-page" data-page={page}>
      <PageHeader icon={icon} breadcrumb={breadcrumb} title={title} />
      <SearchToolbar className={props.toolbarClassName} search={props.search} setSearch={props.setSearch} searchPlaceholder={props.searchPlaceholder}>
        {props.actions}
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={props.columns} rows={props.rows} />
      </div>
      <FooterBar>
        {props.figures}
        <span className="pw-inv-space" />
        <Button variant="outline" disabled={!onExport} title={onExport ? undefined : unavailableTitle} onClick={onExport}>
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" disabled={!onPrint} title={onPrint ? undefined : unavailableTitle} onClick={onPrint}>
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      {props.children}
    </div>
  );
}

/** The ACTION column: the row's menu behind the small button. */
export function actionColumn<Row>(menu: (row: Row) => MenuOption[], width = '60px'): GridColumn<Row> {
  return {
    name: 'ACTION',
    width,
    center: true,
    cell: (row) => <ActionMenu trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />} options={menu(row)} />,
  };
}
