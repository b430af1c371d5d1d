// The list grid of every page: all given rows in one scrolling body, in the
// order given. A row's actions are what its cells draw; clicking a row does nothing.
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

  return (
    <div ref={scroller} className={cx('pw-grid', className)} style={style} role="table">
      <div className="pw-grid-inner">
        <div className="pw-grid-head" role="rowgroup">
          {table.getHeaderGroups().map((hg) => (
            <div key={hg.id} className="pw-grid-row pw-grid-header-row" role="row">
              {hg.headers.map((h) => {
                const c = columns[Number(h.column.id)];
                return (
                  <div key={h.id} className="pw-grid-th" role="columnheader" style={columnStyle(c)}>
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
                  const c = columns[Number(cell.column.id)];
                  return (
                    <div key={cell.id} className={cx('pw-grid-td', align(c))} role="cell" style={columnStyle(c)}>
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
