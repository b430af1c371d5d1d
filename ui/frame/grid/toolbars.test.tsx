// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Period } from '../period';
import { PeriodToolbar } from './PeriodToolbar';
import { SearchToolbar } from './SearchToolbar';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const local = (y: number, m: number, d: number, h = 0, mi = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, mi, s, ms).getTime();
const field = (name: string) => screen.getByLabelText(name) as HTMLInputElement;
const typeDate = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });

function toolbar(period: Period, search = '') {
  const calls: string[] = [];
  const setPeriod = vi.fn((p: Period) => calls.push(`setPeriod ${p.join(',')}`));
  const onView = vi.fn((p: Period) => calls.push(`onView ${p.join(',')}`));
  const setSearch = vi.fn();
  const draw = (p: Period, s: string) => (
    <PeriodToolbar period={p} setPeriod={setPeriod} onView={onView} search={s} setSearch={setSearch}>
      <button type="button">Print</button>
    </PeriodToolbar>
  );
  const { rerender } = render(draw(period, search));
  return { calls, setPeriod, onView, setSearch, redraw: (p: Period, s = search) => rerender(draw(p, s)) };
}

describe('PeriodToolbar', () => {
  it.each<[string, string, string, Period]>([
    ['a financial year', '2025-04-01', '2026-03-31', [local(2025, 4, 1), local(2026, 3, 31, 23, 59, 59, 999)]],
    ['one day', '2025-06-15', '2025-06-15', [local(2025, 6, 15), local(2025, 6, 15, 23, 59, 59, 999)]],
    // Not checked: a from after the to goes on as it is and finds nothing.
    ['from after to', '2025-06-20', '2025-06-10', [local(2025, 6, 20), local(2025, 6, 10, 23, 59, 59, 999)]],
  ])('VIEW over %s gives the local bounds of both days, to the store and then to the page', (_name, from, to, pair) => {
    const t = toolbar([local(2025, 1, 1), local(2025, 1, 31, 23, 59, 59, 999)]);
    typeDate('From date', from);
    typeDate('To date', to);
    expect(t.setPeriod).not.toHaveBeenCalled(); // choosing a date changes only the toolbar
    fireEvent.click(screen.getByText('VIEW'));
    expect(t.calls).toEqual([`setPeriod ${pair.join(',')}`, `onView ${pair.join(',')}`]);
  });

  it('takes its dates from the period once; a later change of the period does not reach them', () => {
    const t = toolbar([local(2025, 3, 1), local(2025, 3, 31, 23, 59, 59, 999)]);
    expect([field('From date').value, field('To date').value]).toEqual(['2025-03-01', '2025-03-31']);
    t.redraw([local(2024, 1, 1), local(2024, 1, 2)]);
    expect([field('From date').value, field('To date').value]).toEqual(['2025-03-01', '2025-03-31']);
  });

  it('TODAY sets both dates to today and hands on today up to the moment it was pressed', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 2, 31, 14, 5, 7, 250));
    const t = toolbar([local(2025, 3, 1), local(2025, 3, 31, 23, 59, 59, 999)]);
    fireEvent.click(screen.getByText('TODAY'));
    const pair = [local(2026, 3, 31), local(2026, 3, 31, 14, 5, 7, 250)];
    expect(t.calls).toEqual([`setPeriod ${pair.join(',')}`, `onView ${pair.join(',')}`]);
    expect([field('From date').value, field('To date').value]).toEqual(['2026-03-31', '2026-03-31']);
    expect(screen.getByText('Print')).toBeTruthy();
  });

  it('hands every keystroke of the search on whole, and its cross empties it', () => {
    const t = toolbar([0, 1], '');
    expect(screen.queryByLabelText('Clear search')).toBeNull();
    fireEvent.change(screen.getByPlaceholderText('Search...'), { target: { value: 'pan' } });
    expect(t.setSearch).toHaveBeenLastCalledWith('pan');
    t.redraw([0, 1], 'pan');
    fireEvent.click(screen.getByLabelText('Clear search'));
    expect(t.setSearch).toHaveBeenLastCalledWith('');
  });
});

describe('SearchToolbar', () => {
  it('shows the search with its placeholder and the page buttons', () => {
    const setSearch = vi.fn();
    render(
      <SearchToolbar search="tea" setSearch={setSearch} searchPlaceholder="Search items...">
        <button type="button">Add</button>
      </SearchToolbar>,
    );
    const input = screen.getByPlaceholderText('Search items...') as HTMLInputElement;
    expect(input.value).toBe('tea');
    fireEvent.change(input, { target: { value: 'teak' } });
    expect(setSearch).toHaveBeenLastCalledWith('teak');
    fireEvent.click(screen.getByLabelText('Clear search'));
    expect(setSearch).toHaveBeenLastCalledWith('');
    expect(screen.getByText('Add')).toBeTruthy();
  });
});
