// The frame every inventory list is drawn in: the header, the search toolbar
// holding the page's own actions, the grid, and a footer of the page's
// figures closed by EXPORT and PRINT, which open their dialogs over the rows
// shown. A list without export or print shows the button disabled, with
// `unavailableTitle` as its hover text.
import { useMemo, useState, type ReactNode } from 'react';
import { ExportDialog } from '../frame/export/ExportDialog';
import type { ExportRow } from '../frame/export/exportWorkbook';
import { DownloadIcon, MoreVerticalIcon, PrinterIcon } from '../frame/icons';
import { ActionMenu, Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, type GridColumn, type IconLike, type MenuOption } from '../frame/kit';
import { PrintPreviewDialog } from '../print/PrintPreviewDialog';
import './inventory.css';

/** The workbook EXPORT writes: its file name and the records of the rows shown. */
export interface ListExport<Row> {
  filename: string;
  records: (rows: readonly Row[]) => ExportRow[];
}

/** What PRINT previews: the template and the data of the rows shown. */
export interface ListPrint<Row> {
  template: string;
  data: (rows: readonly Row[]) => unknown;
}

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
  exportAs?: ListExport<Row>;
  printAs?: ListPrint<Row>;
  unavailableTitle?: string;
  /** The page's dialogs. */
  children?: ReactNode;
}

export function InventoryListFrame<Row>(props: InventoryListFrameProps<Row>) {
  const { page, icon, breadcrumb = 'Inventory / Items', title, rows, exportAs, printAs, unavailableTitle } = props;
  const [exportOpen, setExportOpen] = useState(false);
  const [printOpen, setPrintOpen] = useState(false);
  // Built only while their dialog is open: a list may hold thousands of rows.
  const exported = useMemo(() => (exportOpen && exportAs ? exportAs.records(rows) : []), [exportOpen, exportAs, rows]);
  const printed = useMemo(() => (printOpen && printAs ? printAs.data(rows) : undefined), [printOpen, printAs, rows]);

  return (
    <div className="pw-inv-page" data-page={page}>
      <PageHeader icon={icon} breadcrumb={breadcrumb} title={title} />
      <SearchToolbar className={props.toolbarClassName} search={props.search} setSearch={props.setSearch} searchPlaceholder={props.searchPlaceholder}>
        {props.actions}
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={props.columns} rows={rows} />
      </div>
      <FooterBar>
        {props.figures}
        {/* One group at the right: short of room it moves to a row of its own whole, never one button alone. */}
        <div className="pw-footer-actions">
          <Button variant="outline" disabled={!exportAs} title={exportAs ? undefined : unavailableTitle} onClick={() => setExportOpen(true)}>
            <DownloadIcon size={16} /> EXPORT
          </Button>
          <Button variant="outline" disabled={!printAs} title={printAs ? undefined : unavailableTitle} onClick={() => setPrintOpen(true)}>
            <PrinterIcon size={16} /> PRINT
          </Button>
        </div>
      </FooterBar>
      {props.children}
      {exportAs && <ExportDialog isOpen={exportOpen} onClose={() => setExportOpen(false)} data={exported} defaultFilename={exportAs.filename} />}
      {printAs && <PrintPreviewDialog isOpen={printOpen} onClose={() => setPrintOpen(false)} data={printed} templateFile={printAs.template} />}
    </div>
  );
}

/** The ACTION column: the row's menu behind the small button. */
export function actionColumn<Row>(menu: (row: Row) => MenuOption[], width = '60px'): GridColumn<Row> {
  return {
    name: 'ACTION',
    width,
    center: true,
    actions: true,
    cell: (row) => <ActionMenu trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />} options={menu(row)} />,
  };
}
