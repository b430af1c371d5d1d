// @vitest-environment jsdom
// Which rows a long grid draws: those in and near the view, with spacers
// standing for the rest, and every row of a short list.
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { DataGrid } from './DataGrid';
import { ROW_ESTIMATE, WINDOW_FROM, windowOver } from './rowWindow';

afterEach(cleanup);

describe('the row window', () => {
  it('covers the view and a margin, counting unmeasured rows at one line', () => {
    expect(windowOver(WINDOW_FROM, new Map(), 5000, 500)).toEqual({ start: 0, end: WINDOW_FROM, before: 0, after: 0 });
    const w = windowOver(10_000, new Map(), 33_000, 660);
    expect(w.start).toBe(Math.floor((33_000 - 600) / ROW_ESTIMATE));
    expect(w.end).toBeGreaterThanOrEqual(Math.ceil((33_000 + 660 + 600) / ROW_ESTIMATE));
    expect(w.end - w.start).toBeLessThan(100);
    expect(w.before + (w.end - w.start) * ROW_ESTIMATE + w.after).toBe(10_000 * ROW_ESTIMATE);
  });

  it('places rows after taller measured ones further down', () => {
    const tall = new Map(Array.from({ length: 100 }, (_, i) => [i, 66] as const));
    expect(windowOver(1000, tall, 6600, 0).start).toBe(Math.floor((6600 - 600) / 66));
    expect(windowOver(1000, new Map(), 6600, 0).start).toBe(Math.floor((6600 - 600) / ROW_ESTIMATE));
  });

  it('draws part of a long list with the right positions, and all of a short one', () => {
    const columns = [{ name: '#', selector: (_r: { n: number }, i: number) => i + 1 }, { name: 'N', selector: (r: { n: number }) => r.n }];
    const rows = Array.from({ length: 5000 }, (_, n) => ({ n }));
    const { container, rerender } = render(<DataGrid columns={columns} rows={rows} />);
    const drawn = () => [...container.querySelectorAll('.pw-grid-body [role="row"]')];
    expect(drawn().length).toBeGreaterThan(10);
    expect(drawn().length).toBeLessThan(200);
    expect(drawn()[0].textContent).toBe('10');
    rerender(<DataGrid columns={columns} rows={rows.slice(0, 150)} />);
    expect(drawn()).toHaveLength(150);
    expect(drawn()[149].textContent).toBe('150149');
  });
});
