// Ties the row window to the grid's element: reads its scroll position and
// height on scroll and resize, measures the rows drawn after each commit and
// draws again (before the paint) when that moves the window. It also keeps
// the grid's width on the element, for the columns that share it.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { ROW_HEIGHT_ESTIMATE, RowHeights, rowWindow, sameWindow, type RowView, type RowWindow } from './rowWindow';

/** The grid's width for its columns (without its scroll bar), kept on the grid element for the columns' least widths. */
export const ROOM_PROPERTY = '--pw-grid-room';

function keepRoom(grid: HTMLElement): void {
  // Not laid out (no window, or hidden): the columns keep their widths as set.
  if (grid.clientWidth <= 0) return;
  const room = `${grid.clientWidth}px`;
  if (grid.style.getPropertyValue(ROOM_PROPERTY) !== room) grid.style.setProperty(ROOM_PROPERTY, room);
}

export interface RowWindowing {
  span: RowWindow;
  gridRef: RefObject<HTMLDivElement | null>;
  innerRef: RefObject<HTMLDivElement | null>;
  bodyRef: RefObject<HTMLDivElement | null>;
  onScroll: () => void;
}

/** The middle value of the heights measured, so one odd row does not set the estimate. */
function middle(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** `list` and `columns` change identity when the rows or their cells change: heights are measured anew. */
export function useRowWindow(count: number, list: unknown, columns: unknown): RowWindowing {
  const gridRef = useRef<HTMLDivElement | null>(null);
  const innerRef = useRef<HTMLDivElement | null>(null);
  const bodyRef = useRef<HTMLDivElement | null>(null);
  // The first rows measured set the estimate for every list this grid shows afterwards.
  const estimate = useRef<number | null>(null);
  const heights = useMemo(() => new RowHeights(count, estimate.current ?? ROW_HEIGHT_ESTIMATE), [count, list, columns]);
  const [view, setView] = useState<RowView | undefined>(undefined);
  const span = rowWindow(heights, view);

  // What was last committed, for the scroll and resize listeners.
  const committed = useRef({ heights, span, view, bodyTop: 0 });
  const widest = useRef(0);

  const update = useCallback((now: boolean) => {
    const grid = gridRef.current;
    if (!grid) return;
    const last = committed.current;
    const next: RowView = { top: grid.scrollTop - last.bodyTop, height: grid.clientHeight };
    if (last.view !== undefined && sameWindow(rowWindow(last.heights, next), last.span)) return;
    // Scroll and resize land just before the frame is painted: drawing at once leaves no blank frame.
    if (now) flushSync(() => setView(next));
    else setView(next);
  }, []);
  const onScroll = useCallback(() => update(true), [update]);

  useLayoutEffect(() => {
    const grid = gridRef.current;
    const inner = innerRef.current;
    const body = bodyRef.current;
    if (!grid) return;
    // Before any width is read below: the rows' least widths follow the room.
    keepRoom(grid);
    const last = committed.current;
    if (last.heights !== heights && inner) {
      // A new list finds its own widest row.
      inner.style.minWidth = '';
      widest.current = 0;
    }
    let bodyTop = last.bodyTop;
    if (body) {
      const gridBox = grid.getBoundingClientRect();
      bodyTop = body.getBoundingClientRect().top - gridBox.top - grid.clientTop + grid.scrollTop;
      const laid = view !== undefined && view.height > 0;
      const firstInSight = laid ? heights.indexAt(Math.max(0, grid.scrollTop - bodyTop)) : 0;
      // A view at the end of the list stays there when the last rows turn out taller than estimated.
      const atEnd = laid && span.end === heights.count && view.top + view.height >= heights.total() - 1;
      const seen: number[] = [];
      let shift = 0;
      let index = span.start;
      for (const row of Array.from(body.children)) {
        const height = row.getBoundingClientRect().height;
        const was = heights.height(index);
        if (height > 0) seen.push(height);
        // A row above the view that turned out taller or shorter would push what is in sight.
        if (heights.set(index, height) && laid && index < firstInSight) shift += height - was;
        ++index;
      }
      if (estimate.current === null && seen.length > 0) {
        estimate.current = middle(seen);
        heights.setEstimate(estimate.current);
      }
      if (atEnd) grid.scrollTop = grid.scrollHeight;
      else if (shift !== 0) grid.scrollTop += shift;
    }
    // Columns sized by their content keep the widest width seen, so they do not jump while scrolling.
    if (inner && inner.offsetWidth > grid.clientWidth + 1 && inner.offsetWidth > widest.current) {
      widest.current = inner.offsetWidth;
      inner.style.minWidth = `max(100%, ${widest.current}px)`;
    }
    committed.current = { heights, span, view, bodyTop };
    update(false);
  });

  useEffect(() => {
    const grid = gridRef.current;
    if (!grid || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => {
      keepRoom(grid);
      onScroll();
    });
    observer.observe(grid);
    return () => observer.disconnect();
  }, [onScroll]);

  return { span, gridRef, innerRef, bodyRef, onScroll };
}
