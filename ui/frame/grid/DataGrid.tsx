// The list grid of every page: all given rows in one scrolling body, in the
// order given. A row's actions are what its cells draw; clicking a row does nothing.
// Only the rows in sight (and a few either side) are drawn; the space of the
// others stays above and below them, so the scroll bar spans the whole list.
// The last columns that only draw (a `cell` and no `selector`) and have a fixed
// width are the row's actions: they stay at the grid's right edge while a
// wide grid scrolls sideways, so they are always within reach.
import { flexRender, getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useMemo, type CSSProperties, type ReactNode } from 'react';
import { cx } from '../kit/cx';
import { useRowWindow } from './useRowWindow';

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

/** A drawn row with its place in the whole list (pages number rows by it). */
interface Placed<Row> {
  row: Row;
  index: number;
}

export function DataGrid<Row>({ columns, rows, className, style }: DataGridProps<Row>) {
  const defs = useMemo<ColumnDef<Placed<Row>, unknown>[]>(
    () =>
      columns.map((c, i) => ({
        id: String(i),
        header: () => c.name,
        accessorFn: (p: Placed<Row>) => (c.selector ? c.selector(p.row, p.index) : undefined),
        cell: (ctx) => (c.cell ? c.cell(ctx.row.original.row) : shown(ctx.getValue())),
        enableSorting: false,
      })),
    [columns],
  );
  const { span, gridRef, innerRef, bodyRef, onScroll } = useRowWindow(rows.length, rows, columns);
  // The table models only the rows drawn: a model of every row would cost more than drawing them.
  const drawn = useMemo(() => rows.slice(span.start, span.end).map((row, k) => ({ row, index: span.start + k })), [rows, span.start, span.end]);
  const table = useReactTable({ data: drawn, columns: defs, getCoreRowModel: getCoreRowModel(), getRowId: (p) => String(p.index) });
  const align = (c: GridColumn<Row>) => (c.right ? 'pw-right' : c.center ? 'pw-center' : undefined);
  const sticky = useMemo(() => stickyOffsets(columns), [columns]);

  return (
    <div ref={gridRef} className={cx('pw-grid', className)} style={style} role="table" aria-rowcount={rows.length + 1} onScroll={onScroll}>
      <div ref={innerRef} className="pw-grid-inner">
        <div className="pw-grid-head" role="rowgroup">
          {table.getHeaderGroups().map((hg) => (
            <div key={hg.id} className="pw-grid-row pw-grid-header-row" role="row" aria-rowindex={1}>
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
          <div ref={bodyRef} className="pw-grid-body" role="rowgroup" style={{ paddingTop: span.before, paddingBottom: span.after }}>
            {table.getRowModel().rows.map((r) => (
              <div key={r.id} className="pw-grid-row" role="row" aria-rowindex={r.original.index + 2}>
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
          </div>
        )}
      </div>
    </div>
  );
}
