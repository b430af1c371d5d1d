import { describe, expect, it } from 'vitest';
import { FIRST_WINDOW_ROWS, OVERSCAN_ROWS, RowHeights, UNLAID_ROWS, rowWindow, type RowView } from './rowWindow';

const H = 32;
const N = 5000;
const ALL = N * H;

describe('rowWindow', () => {
  it.each<[string, number, RowView | undefined, [number, number, number, number]]>([
    ['an empty list draws nothing', 0, { top: 0, height: 600 }, [0, 0, 0, 0]],
    ['before the first layout: a first window', N, undefined, [0, FIRST_WINDOW_ROWS, 0, ALL - FIRST_WINDOW_ROWS * H]],
    ['a short list before the first layout: all of it', 12, undefined, [0, 12, 0, 0]],
    ['no height (hidden, or no layout at all): a bounded first part', N, { top: 0, height: 0 }, [0, UNLAID_ROWS, 0, ALL - UNLAID_ROWS * H]],
    ['no height, a list under the bound: every row', 30, { top: 0, height: 0 }, [0, 30, 0, 0]],
    // rows 0..10 touch a 320-pixel view at the top
    ['at the top', N, { top: 0, height: 320 }, [0, 11 + OVERSCAN_ROWS, 0, ALL - (11 + OVERSCAN_ROWS) * H]],
    ['the view starting under the header (negative top)', N, { top: -40, height: 320 }, [0, 9 + OVERSCAN_ROWS, 0, ALL - (9 + OVERSCAN_ROWS) * H]],
    ['in the middle, mid-row', N, { top: 100 * H + 5, height: 320 }, [100 - OVERSCAN_ROWS, 111 + OVERSCAN_ROWS, (100 - OVERSCAN_ROWS) * H, ALL - (111 + OVERSCAN_ROWS) * H]],
    ['scrolled to the end: the last row is drawn, nothing after it', N, { top: ALL - 320, height: 320 }, [N - 10 - OVERSCAN_ROWS, N, (N - 10 - OVERSCAN_ROWS) * H, 0]],
    ['scrolled past the end (a stale offset): the last rows still', N, { top: ALL + 500, height: 320 }, [N - 1 - OVERSCAN_ROWS, N, (N - 1 - OVERSCAN_ROWS) * H, 0]],
    ['a view taller than the list (a grid that grows with its rows): all', 40, { top: 0, height: 40 * H + 100 }, [0, 40, 0, 0]],
    ['one row', 1, { top: 0, height: 320 }, [0, 1, 0, 0]],
  ])('%s', (_what, count, view, [start, end, before, after]) => {
    expect(rowWindow(new RowHeights(count, H), view)).toEqual({ start, end, before, after });
  });

  it('places rows by their measured heights, the others at the estimate', () => {
    const heights = new RowHeights(100, H);
    // rows 0..9 wrap to two lines
    for (let i = 0; i < 10; ++i) expect(heights.set(i, 2 * H)).toBe(true);
    expect(heights.top(10)).toBe(20 * H);
    expect(heights.total()).toBe(110 * H);
    expect(heights.indexAt(20 * H)).toBe(10);
    expect(heights.indexAt(2 * H - 1)).toBe(0);
    expect(rowWindow(heights, { top: 20 * H, height: 5 * H }, 2)).toEqual({ start: 8, end: 18, before: 16 * H, after: (100 - 18) * H });
    // measuring the same height again, or a row without layout, changes nothing
    expect(heights.set(3, 2 * H)).toBe(false);
    expect(heights.set(11, 0)).toBe(false);
    expect(heights.set(100, 50)).toBe(false);
    // a new estimate moves only the rows never measured
    heights.setEstimate(40);
    expect(heights.total()).toBe(20 * H + 90 * 40);
    expect(heights.height(5)).toBe(2 * H);
    // a row measured at the estimate counts as unchanged
    expect(heights.set(50, 40)).toBe(false);
  });

  it('keeps the whole list\'s height: rows drawn plus the space above and below', () => {
    const heights = new RowHeights(10_000, 33);
    const w = rowWindow(heights, { top: 33_000, height: 660 });
    expect(w.start).toBe(1000 - OVERSCAN_ROWS);
    expect(w.end).toBe(1021 + OVERSCAN_ROWS);
    expect(w.before + (w.end - w.start) * 33 + w.after).toBe(10_000 * 33);
  });

  it('places rows after taller measured ones further down', () => {
    const tall = new RowHeights(1000, 33);
    for (let i = 0; i < 100; ++i) tall.set(i, 66);
    expect(rowWindow(tall, { top: 6600, height: 10 }, 0).start).toBe(100);
    expect(rowWindow(new RowHeights(1000, 33), { top: 6600, height: 10 }, 0).start).toBe(200);
  });

  it('recomputes positions after a row above them changes height', () => {
    const heights = new RowHeights(10, H);
    expect(heights.top(9)).toBe(9 * H);
    heights.set(2, H + 16);
    expect(heights.top(9)).toBe(9 * H + 16);
    expect(heights.indexAt(3 * H + 16)).toBe(3);
  });
});
