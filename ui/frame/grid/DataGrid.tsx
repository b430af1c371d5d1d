// The list grid of every page: all given rows in one scrolling body, in the
// order given. A row's actions are what its cells draw; clicking a row does nothing.
// Only the rows in sight (and a few either side) are drawn; the space of the
// others stays above and below them, so the scroll bar spans the whole list.
// The last columns marked `actions` (buttons and menus, a fixed width) stay at
// the grid's right edge while a wide grid scrolls sideways, so they are always
// within reach; the grid keeps their room out of the part that data scrolls
// into view in, so a cell brought into view is never left under them.
// Short of room, the fixed columns give up part of their width first, then the
// growing columns share what is left down to a narrow floor (their text wraps);
// only then does the grid scroll sideways, so a column is never wider than the
// part of the grid beside the pinned columns. A windowed list (a year of rows)
// is drawn the same way; its rows are read as they come into view, and a row
// not read yet draws as an empty row.
import { flexRender, getCoreRowModel, useReactTable, type ColumnDef } from '@tanstack/react-table';
import { useEffect, useMemo, type CSSProperties, type ReactNode } from 'react';
import { cx } from '../kit/cx';
import { isWindowed, type WindowedRows } from './listWindow';
import { ROOM_PROPERTY, useRowWindow } from './useRowWindow';

export interface GridColumn<Row> {
  name: ReactNode;
  selector?: (row: Row, index: number) => unknown;
  cell?: (row: Row) => ReactNode;
  width?: string;
  grow?: number;
  right?: boolean;
  center?: boolean;
  /** The column draws the row's controls (buttons, menus); trailing ones with a fixed width are pinned right. */
  actions?: boolean;
  /** No column sorts; present for completeness of the column record. */
  sortable?: boolean;
}

export interface DataGridProps<Row> {
  columns: GridColumn<Row>[];
  /** Every row, or a windowed list that reads its rows as they come into view. */
  rows: readonly Row[] | WindowedRows<Row>;
  className?: string;
  style?: CSSProperties;
}

const PIXELS = /^\s*(\d+(?:\.\d+)?)px\s*$/;

function pixels(width: string | undefined): number | null {
  const px = width ? PIXELS.exec(width) : null;
  return px ? Number(px[1]) : null;
}

/** The least width of a growing column while the grid has room: a name of a few words on one or two lines. */
export const GROW_MIN_WIDTH = 160;
/** Short of room, growing columns narrow down to this (a word a line) before the grid scrolls sideways. */
export const GROW_FLOOR_WIDTH = 72;

/** A fixed column short of room gives up at most this share of its width... */
const FIXED_SHRINK = 0.2;
/** ...and never goes below this (row numbers and the like stay as they are). */
const FIXED_MIN_WIDTH = 60;

/** The narrowest a fixed pixel width becomes short of room. */
function fixedLeast(px: number): number {
  return Math.min(px, Math.max(FIXED_MIN_WIDTH, Math.round(px * (1 - FIXED_SHRINK))));
}

/**
 * The least width of each growing column: GROW_MIN_WIDTH while the grid's room
 * allows it, else an equal share of what the other columns' least widths leave
 * of that room, never below GROW_FLOOR_WIDTH. Without a measured room (before
 * layout) it is GROW_MIN_WIDTH.
 */
export function growLeastWidth<Row>(columns: readonly GridColumn<Row>[], offsets: readonly (number | null)[]): string {
  let others = 0;
  let growing = 0;
  columns.forEach((c, i) => {
    const px = pixels(c.width);
    if (!c.width) growing += 1;
    else if (px !== null) others += offsets[i] !== null ? px : fixedLeast(px);
  });
  if (growing === 0) return `${GROW_MIN_WIDTH}px`;
  // One pixel for the row's outer border line.
  const share = `(var(${ROOM_PROPERTY}, 100000px) - ${others + 1}px) / ${growing}`;
  return `max(${GROW_FLOOR_WIDTH}px, min(${GROW_MIN_WIDTH}px, ${share}))`;
}

/** How a column takes its width in a row; `pinned` columns never give up any. */
export function columnStyle<Row>(c: GridColumn<Row>, pinned = false, growLeast: string | number = GROW_MIN_WIDTH): CSSProperties {
  if (!c.width) return { flex: `${c.grow ?? 1} 1 0`, minWidth: growLeast };
  const px = pixels(c.width);
  if (pinned || px === null) return { flex: `0 0 ${c.width}`, width: c.width, minWidth: c.width };
  // No `width`: it would count as the column's least width when the rows measure their content.
  return { flex: `0 1 ${c.width}`, minWidth: fixedLeast(px) };
}

/** Each column's distance from the right edge when it is one of the trailing action columns, else null. */
export function stickyOffsets<Row>(columns: readonly GridColumn<Row>[]): (number | null)[] {
  const offsets: (number | null)[] = columns.map(() => null);
  let right = 0;
  for (let i = columns.length - 1; i >= 0; i--) {
    const c = columns[i];
    const px = pixels(c.width);
    if (!c.actions || px === null) break;
    offsets[i] = right;
    right += px;
  }
  return offsets;
}

/** The room the pinned columns take at the right edge. */
function pinnedWidth<Row>(columns: readonly GridColumn<Row>[], offsets: readonly (number | null)[]): number {
  const first = offsets.findIndex((o) => o !== null);
  return first < 0 ? 0 : (offsets[first] ?? 0) + (pixels(columns[first].width) ?? 0);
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
  /** Undefined while a windowed list's row is being read. */
  row: Row | undefined;
  index: number;
}

function drawnRows<Row>(rows: readonly Row[] | WindowedRows<Row>, start: number, end: number): Placed<Row>[] {
  if (!isWindowed(rows)) return rows.slice(start, end).map((row, k) => ({ row, index: start + k }));
  const out: Placed<Row>[] = [];
  for (let i = start; i < end; ++i) out.push({ row: rows.at(i), index: i });
  return out;
}

export function DataGrid<Row>({ columns, rows, className, style }: DataGridProps<Row>) {
  const defs = useMemo<ColumnDef<Placed<Row>, unknown>[]>(
    () =>
      columns.map((c, i) => ({
        id: String(i),
        header: () => c.name,
        accessorFn: (p: Placed<Row>) => (c.selector && p.row !== undefined ? c.selector(p.row, p.index) : undefined),
        cell: (ctx) => {
          const row = ctx.row.original.row;
          if (row === undefined) return '';
          return c.cell ? c.cell(row) : shown(ctx.getValue());
        },
        enableSorting: false,
      })),
    [columns],
  );
  const windowed = isWindowed(rows);
  const count = windowed ? rows.count : rows.length;
  // A windowed list keeps its measured heights while its rows arrive.
  const { span, gridRef, innerRef, bodyRef, onScroll } = useRowWindow(count, windowed ? rows.key : rows, columns);
  // The table models only the rows drawn: a model of every row would cost more than drawing them.
  const drawn = useMemo(() => drawnRows(rows, span.start, span.end), [rows, span.start, span.end]);
  useEffect(() => {
    if (isWindowed(rows)) rows.want(span.start, span.end);
  }, [rows, span.start, span.end]);
  const table = useReactTable({ data: drawn, columns: defs, getCoreRowModel: getCoreRowModel(), getRowId: (p) => String(p.index) });
  const align = (c: GridColumn<Row>) => (c.right ? 'pw-right' : c.center ? 'pw-center' : undefined);
  const sticky = useMemo(() => stickyOffsets(columns), [columns]);
  const growLeast = useMemo(() => growLeastWidth(columns, sticky), [columns, sticky]);
  const styleOf = (i: number) => placed(columnStyle(columns[i], sticky[i] !== null, growLeast), sticky[i]);
  // Scrolling a cell into view (keyboard focus included) stops beside the pinned columns, not under them.
  const gridStyle = useMemo<CSSProperties>(() => ({ scrollPaddingRight: pinnedWidth(columns, sticky), ...style }), [columns, sticky, style]);

  return (
    <div ref={gridRef} className={cx('pw-grid', className)} style={gridStyle} role="table" aria-rowcount={count + 1} onScroll={onScroll}>
      <div ref={innerRef} className="pw-grid-inner">
        <div className="pw-grid-head" role="rowgroup">
          {table.getHeaderGroups().map((hg) => (
            <div key={hg.id} className="pw-grid-row pw-grid-header-row" role="row" aria-rowindex={1}>
              {hg.headers.map((h) => {
                const i = Number(h.column.id);
                return (
                  <div key={h.id} className={cx('pw-grid-th', sticky[i] !== null && 'pw-sticky')} role="columnheader" style={styleOf(i)}>
                    {flexRender(h.column.columnDef.header, h.getContext())}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
        {count === 0 ? (
          <div className="pw-grid-empty">There are no records to display</div>
        ) : (
          <div ref={bodyRef} className="pw-grid-body" role="rowgroup" style={{ paddingTop: span.before, paddingBottom: span.after }}>
            {table.getRowModel().rows.map((r) => (
              <div key={r.id} className={cx('pw-grid-row', r.original.row === undefined && 'pw-grid-pending')} role="row" aria-rowindex={r.original.index + 2}>
                {r.getVisibleCells().map((cell) => {
                  const i = Number(cell.column.id);
                  const c = columns[i];
                  return (
                    <div key={cell.id} className={cx('pw-grid-td', align(c), sticky[i] !== null && 'pw-sticky')} role="cell" style={styleOf(i)}>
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
