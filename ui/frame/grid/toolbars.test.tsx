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
    ['a financial year', '01-04-2025', '31-03-2026', [local(2025, 4, 1), local(2026, 3, 31, 23, 59, 59, 999)]],
    ['one day', '15-06-2025', '15/6/2025', [local(2025, 6, 15), local(2025, 6, 15, 23, 59, 59, 999)]],
    // Not checked: a from after the to goes on as it is and finds nothing.
    ['from after to', '20-06-2025', '2025-06-10', [local(2025, 6, 20), local(2025, 6, 10, 23, 59, 59, 999)]],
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
    expect([field('From date').value, field('To date').value]).toEqual(['01-03-2025', '31-03-2025']);
    t.redraw([local(2024, 1, 1), local(2024, 1, 2)]);
    expect([field('From date').value, field('To date').value]).toEqual(['01-03-2025', '31-03-2025']);
  });

  it('TODAY sets both dates to today and hands on today up to the moment it was pressed', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 2, 31, 14, 5, 7, 250));
    const t = toolbar([local(2025, 3, 1), local(2025, 3, 31, 23, 59, 59, 999)]);
    fireEvent.click(screen.getByText('TODAY'));
    const pair = [local(2026, 3, 31), local(2026, 3, 31, 14, 5, 7, 250)];
    expect(t.calls).toEqual([`setPeriod ${pair.join(',')}`, `onView ${pair.join(',')}`]);
    expect([field('From date').value, field('To date').value]).toEqual(['31-03-2026', '31-03-2026']);
    expect(screen.getByText('Print')).toBeTruthy();
  });

  it('shows its dates as DD-MM-YYYY in fields of its own, not the web view\'s locale-ordered date input', () => {
    toolbar([local(2025, 3, 1), local(2025, 3, 31, 23, 59, 59, 999)]);
    expect([field('From date').type, field('From date').placeholder]).toEqual(['text', 'DD-MM-YYYY']);
    // a date typed another way settles into the one form on leaving the field
    typeDate('From date', '2025-3-7');
    fireEvent.blur(field('From date'));
    typeDate('To date', '9/4/2025');
    fireEvent.blur(field('To date'));
    expect([field('From date').value, field('To date').value]).toEqual(['07-03-2025', '09-04-2025']);
  });

  it.each([
    ['a day past the month end', '31-02-2025'],
    ['a month-first date', '03/31/2025'],
    ['half a date', '15-0'],
  ])('marks %s and leaves the period as it was on VIEW', (_name, typed) => {
    const t = toolbar([local(2025, 3, 1), local(2025, 3, 31, 23, 59, 59, 999)]);
    typeDate('From date', typed);
    fireEvent.blur(field('From date'));
    fireEvent.click(screen.getByText('VIEW'));
    expect(t.calls).toEqual([]);
    expect([field('From date').value, field('From date').getAttribute('aria-invalid'), field('To date').getAttribute('aria-invalid')]).toEqual([typed, 'true', null]);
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
