// Which rows of a long list the grid draws: those in view and a margin
// around them. Rows may wrap to different heights, so each drawn row's height
// is measured and kept; rows not drawn yet count at the height of one line.
// Lists up to WINDOW_FROM rows are drawn whole.
import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from 'react';

export const WINDOW_FROM = 200;
/** The height of a one-line row (its minimum height and its border). */
export const ROW_ESTIMATE = 33;
/** Pixels drawn beyond the view on either side. */
const MARGIN = 600;

export interface RowWindow {
  start: number;
  end: number;
  /** Heights of the spacers standing for the rows not drawn above and below. */
  before: number;
  after: number;
}

/** The first index whose row ends below `y`, by binary search over the running offsets. */
function rowAt(offsets: Float64Array, y: number): number {
  let lo = 0;
  let hi = offsets.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (offsets[mid + 1] <= y) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** The window over `count` rows for a view at `top` of `height` pixels, given the known heights. */
export function windowOver(count: number, heights: ReadonlyMap<number, number>, top: number, height: number): RowWindow {
  if (count <= WINDOW_FROM) return { start: 0, end: count, before: 0, after: 0 };
  const offsets = new Float64Array(count + 1);
  for (let i = 0; i < count; i++) offsets[i + 1] = offsets[i] + (heights.get(i) ?? ROW_ESTIMATE);
  const start = rowAt(offsets, Math.max(0, top - MARGIN));
  const end = Math.min(count, rowAt(offsets, top + height + MARGIN) + 1);
  return { start, end, before: offsets[start], after: offsets[count] - offsets[end] };
}

/**
 * Follows the scrolling element and the drawn rows (`body`'s children with
 * `data-index`) so the window always covers the view.
 */
export function useRowWindow(count: number, scroller: RefObject<HTMLElement | null>, body: RefObject<HTMLElement | null>): RowWindow {
  const heights = useRef(new Map<number, number>());
  const [view, setView] = useState({ top: 0, height: 800 });
  const [, setMeasured] = useState(0);
  const counted = useRef(count);
  if (counted.current !== count) {
    // Another list: what was measured belongs to other rows.
    counted.current = count;
    heights.current = new Map();
  }

  const follow = useCallback(() => {
    const el = scroller.current;
    if (el) setView((v) => (v.top === el.scrollTop && v.height === el.clientHeight ? v : { top: el.scrollTop, height: el.clientHeight }));
  }, [scroller]);

  useLayoutEffect(() => {
    const el = scroller.current;
    if (!el || count <= WINDOW_FROM) return;
    follow();
    el.addEventListener('scroll', follow, { passive: true });
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(follow);
    resized?.observe(el);
    return () => {
      el.removeEventListener('scroll', follow);
      resized?.disconnect();
    };
  }, [scroller, follow, count]);

  const shown = windowOver(count, heights.current, view.top, view.height);

  // After each draw, the drawn rows' real heights replace the estimates.
  useLayoutEffect(() => {
    const el = body.current;
    if (!el || count <= WINDOW_FROM) return;
    let changed = false;
    for (const row of Array.from(el.children) as HTMLElement[]) {
      const index = Number(row.dataset.index);
      if (!Number.isInteger(index)) continue;
      const h = row.offsetHeight;
      if (h > 0 && heights.current.get(index) !== h) {
        heights.current.set(index, h);
        changed = true;
      }
    }
    if (changed) setMeasured((n) => n + 1);
  });

  return shown;
}
