// Which rows of a long list the grid draws: those in the scrolled view plus a
// few either side, with the space of the others kept above and below so the
// scroll bar still spans the whole list. Heights of drawn rows are measured;
// the rest count at an estimate (the kit's rows are one line, 32 pixels, but a
// cell may draw something taller).

/** Rows drawn beyond each edge of the view, so a short scroll shows no gap. */
export const OVERSCAN_ROWS = 8;
/** Drawn before the grid has been laid out once: enough to fill a tall window. */
export const FIRST_WINDOW_ROWS = 60;
/** Drawn when the grid has no height at all (hidden, or a document without layout). */
export const UNLAID_ROWS = 200;
/** The height of a row of the kit before one has been measured. */
export const ROW_HEIGHT_ESTIMATE = 32;

/** Heights of a list's rows: measured where drawn, the estimate elsewhere. */
export class RowHeights {
  private readonly measured: Float64Array;
  private readonly tops: Float64Array;
  private clean = 0; // tops[0..clean] are up to date

  constructor(
    readonly count: number,
    private estimate = ROW_HEIGHT_ESTIMATE,
  ) {
    this.measured = new Float64Array(count);
    this.tops = new Float64Array(count + 1);
  }

  get rowEstimate(): number {
    return this.estimate;
  }

  /** Takes a new estimate for every row not measured yet. */
  setEstimate(height: number): void {
    if (!(height > 0) || height === this.estimate) return;
    this.estimate = height;
    this.clean = 0;
  }

  /** Records a drawn row's height; answers whether it changed. A zero height (no layout) is ignored. */
  set(index: number, height: number): boolean {
    if (index < 0 || index >= this.count || !(height > 0)) return false;
    const was = this.height(index);
    this.measured[index] = height;
    if (Math.abs(was - height) < 0.5) return false;
    this.clean = Math.min(this.clean, index);
    return true;
  }

  height(index: number): number {
    return this.measured[index] || this.estimate;
  }

  /** The offset of a row's top from the first row's top; `top(count)` is the whole height. */
  top(index: number): number {
    const i = Math.max(0, Math.min(this.count, index));
    for (let k = this.clean; k < i; ++k) this.tops[k + 1] = this.tops[k] + this.height(k);
    this.clean = Math.max(this.clean, i);
    return this.tops[i];
  }

  total(): number {
    return this.top(this.count);
  }

  /** The row that holds this offset (the first below an offset past the end: `count`). */
  indexAt(offset: number): number {
    if (this.count === 0 || offset <= 0) return 0;
    if (offset >= this.total()) return this.count;
    let lo = 0;
    let hi = this.count - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.tops[mid] <= offset) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }
}

/** The part of the list in sight: offset from the first row's top, and height, in pixels. */
export interface RowView {
  top: number;
  height: number;
}

/** Rows [start, end) are drawn, with `before` and `after` pixels standing for the rest. */
export interface RowWindow {
  start: number;
  end: number;
  before: number;
  after: number;
}

/**
 * The rows to draw for a view: `undefined` before the grid is laid out, a
 * zero-height view when it has no layout; otherwise the rows the view touches
 * and `overscan` more on each side.
 */
export function rowWindow(heights: RowHeights, view: RowView | undefined, overscan = OVERSCAN_ROWS): RowWindow {
  const n = heights.count;
  let start = 0;
  let end: number;
  if (view === undefined) end = Math.min(n, FIRST_WINDOW_ROWS);
  else if (!(view.height > 0)) end = Math.min(n, UNLAID_ROWS);
  else {
    const first = heights.indexAt(Math.max(0, view.top));
    const last = heights.indexAt(Math.max(0, view.top + view.height));
    start = Math.max(0, Math.min(first, n - 1) - overscan);
    end = Math.min(n, last + 1 + overscan);
  }
  const total = heights.total();
  const before = heights.top(start);
  return { start, end, before, after: total - heights.top(end) };
}

export function sameWindow(a: RowWindow, b: RowWindow): boolean {
  return a.start === b.start && a.end === b.end && Math.abs(a.before - b.before) < 0.5 && Math.abs(a.after - b.after) < 0.5;
}
