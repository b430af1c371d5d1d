// The list grid of every page: all given rows in one scrolling body, in the
// order given. A row's actions are what its cells draw; clicking a row does nothing.
// The last columns that only draw (a `cell` and no `selector`) and have a fixed
// width are the row's actions: they stay at the grid's right edge while a
// wide grid scrolls sideways, so they are always within reach.
// A long list draws only the rows in and near the view (rowWindow.ts).
import { flexRender, getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo, useRef, type CSSProperties, type ReactNode } from 'react';
import { cx } from '../kit/cx';
import { useRowWindow } from './rowWindow';

export interface GridColumn<Row> {
  name: ReactNode;
  selector?: (row: Row, index: number) => unknown;
  cell?: (row: Row) => ReactNode;
  width?: string;
  grow?: number;
  right?: boolean;
  center?: boolean;
  /** No column sorts; present for completeness of the column record. */
  sortable?: boolean;
}

export interface DataGridProps<Row> {
  columns: GridColumn<Row>[];
  rows: Row[];
  className?: string;
  style?: CSSProperties;
}

function columnStyle<Row>(c: GridColumn<Row>): CSSProperties {
  if (c.width) return { flex: `0 0 ${c.width}`, width: c.width, minWidth: c.width };
  return { flex: `${c.grow ?? 1} 1 0`, minWidth: 80 };
}

const PIXELS = /^\s*(\d+(?:\.\d+)?)px\s*$/;

/** Each column's distance from the right edge when it is one of the trailing action columns, else null. */
export function stickyOffsets<Row>(columns: readonly GridColumn<Row>[]): (number | null)[] {
  const offsets: (number | null)[] = columns.map(() => null);
  let right = 0;
  for (let i = columns.length - 1; i >= 0; i--) {
    const c = columns[i];
    const px = c.width ? PIXELS.exec(c.width) : null;
    if (!c.cell || c.selector || !px) break;
    offsets[i] = right;
    right += Number(px[1]);
  }
  return offsets;
}

function placed(style: CSSProperties, offset: number | null): CSSProperties {
  return offset === null ? style : { ...style, position: 'sticky', right: offset };
}

function shown(value: unknown): ReactNode {
  if (value == null) return '';
  if (typeof value === 'string' || typeof value === 'number') return value;
  if (typeof value === 'boolean') return String(value);
  return String(value);
}

export function DataGrid<Row>({ columns, rows, className, style }: DataGridProps<Row>) {
  const scroller = useRef<HTMLDivElement>(null);
  const body = useRef<HTMLDivElement>(null);
  const shownRows = useRowWindow(rows.length, scroller, body);
  // The table holds only the rows drawn; a cell's selector still gets the row's place in the whole list.
  const first = useRef(0);
  first.current = shownRows.start;
  const drawn = useMemo(() => rows.slice(shownRows.start, shownRows.end), [rows, shownRows.start, shownRows.end]);
  const defs = useMemo<ColumnDef<Row, unknown>[]>(
    () =>
      columns.map((c, i) => ({
        id: String(i),
        header: () => c.name,
        accessorFn: (row: Row, index: number) => (c.selector ? c.selector(row, first.current + index) : undefined),
        cell: (ctx) => (c.cell ? c.cell(ctx.row.original) : shown(ctx.getValue())),
        enableSorting: false,
      })),
    [columns],
  );
  const table = useReactTable({ data: drawn, columns: defs, getCoreRowModel: getCoreRowModel() });
  const align = (c: GridColumn<Row>) => (c.right ? 'pw-right' : c.center ? 'pw-center' : undefined);
  const sticky = useMemo(() => stickyOffsets(columns), [columns]);

  return (
    <div ref={scroller} className={cx('pw-grid', className)} style={style} role="table">
      <div className="pw-grid-inner">
        <div className="pw-grid-head" role="rowgroup">
          {table.getHeaderGroups().map((hg) => (
            <div key={hg.id} className="pw-grid-row pw-grid-header-row" role="row">
              {hg.headers.map((h) => {
                const i = Number(h.column.id);
                return (
                  <div key={h.id} className={cx('pw-grid-th', sticky[i] !== null && 'pw-sticky')} role="columnheader" style={placed(columnStyle(columns[i]), sticky[i])}>
                    {flexRender(h.column.columnDef.header, h.getContext())}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
        {rows.length === 0 ? (
          <div className="pw-grid-empty">There are no records to display</div>
        ) : (
          <div ref={body} className="pw-grid-body" role="rowgroup">
            {shownRows.before > 0 && <div aria-hidden="true" style={{ height: shownRows.before }} />}
            {table.getRowModel().rows.map((r) => (
              <div key={shownRows.start + r.index} className="pw-grid-row" role="row" data-index={shownRows.start + r.index}>
                {r.getVisibleCells().map((cell) => {
                  const i = Number(cell.column.id);
                  const c = columns[i];
                  return (
                    <div key={cell.id} className={cx('pw-grid-td', align(c), sticky[i] !== null && 'pw-sticky')} role="cell" style={placed(columnStyle(c), sticky[i])}>
                      {flexRender(cell.column.columnDef.cell, cell.getContext())}
                    </div>
                  );
                })}
              </div>
            ))}
            {shownRows.after > 0 && <div aria-hidden="true" style={{ height: shownRows.after }} />}
          </div>
        )}
      </div>
    </div>
  );
}
