// @vitest-environment jsdom
// The grid in a document with a faked layout: a 320-pixel grid, a 40-pixel
// header and rows of 32 pixels (taller where a row's text says so).
import { act, cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DataGrid, type GridColumn } from './DataGrid';
import type { ListWindowSource } from './listWindow';
import { CHUNK_ROWS, MAX_CHUNKS } from './rowChunks';
import { OVERSCAN_ROWS, UNLAID_ROWS } from './rowWindow';
import { useWindowedList } from './useWindowedList';
import { progressText, useWholeList } from './useWholeList';

const VIEW = 320;
const HEADER = 40;
const ROW = 32;

const scrolled = new WeakMap<Element, number>();
const saved: [object, string, PropertyDescriptor | undefined][] = [];
function fake(target: object, name: string, descriptor: PropertyDescriptor) {
  saved.push([target, name, Object.getOwnPropertyDescriptor(target, name)]);
  Object.defineProperty(target, name, { configurable: true, ...descriptor });
}
const rowHeight = (row: Element) => (row.textContent?.includes('TALL') ? 2 * ROW : ROW);
function contentHeight(grid: Element): number {
  const body = grid.querySelector<HTMLElement>('.pw-grid-body');
  if (!body) return HEADER;
  const rows = [...body.children].reduce((sum, row) => sum + rowHeight(row), 0);
  return HEADER + Number.parseFloat(body.style.paddingTop || '0') + rows + Number.parseFloat(body.style.paddingBottom || '0');
}
const box = (top: number, height: number) => ({ top, height, bottom: top + height, left: 0, right: 800, width: 800, x: 0, y: top, toJSON: () => ({}) }) as DOMRect;

beforeAll(() => {
  fake(HTMLElement.prototype, 'clientHeight', { get(this: HTMLElement) { return this.classList.contains('pw-grid') ? VIEW : 0; } });
  fake(Element.prototype, 'scrollHeight', { get(this: Element) { return this.classList.contains('pw-grid') ? contentHeight(this) : 0; } });
  fake(Element.prototype, 'scrollTop', {
    get(this: Element) { return scrolled.get(this) ?? 0; },
    // as a browser does, never past the end
    set(this: Element, value: number) { scrolled.set(this, Math.max(0, Math.min(value, this.scrollHeight - VIEW))); },
  });
  fake(Element.prototype, 'getBoundingClientRect', {
    value(this: Element) {
      const grid = this.closest('.pw-grid');
      const top = grid ? scrolled.get(grid) ?? 0 : 0;
      if (this.classList.contains('pw-grid')) return box(0, VIEW);
      if (this.classList.contains('pw-grid-body')) return box(HEADER - top, 0);
      if (this.classList.contains('pw-grid-row')) return box(0, rowHeight(this));
      return box(0, 0);
    },
  });
});
afterAll(() => {
  for (const [target, name, descriptor] of saved.reverse()) {
    if (descriptor) Object.defineProperty(target, name, descriptor);
    else delete (target as Record<string, unknown>)[name];
  }
});
afterEach(cleanup);

type Row = { name: string; paise: number };
const columns: GridColumn<Row>[] = [
  { name: '#', selector: (_r, i) => i + 1, width: '40px' },
  { name: 'Item', selector: (r) => r.name, grow: 1 },
];
const list = (n: number, name = (i: number) => `ITEM ${i + 1}`): Row[] => Array.from({ length: n }, (_, i) => ({ name: name(i), paise: i }));

// The rows under the header at the top of the grid, and those drawn beyond them.
const AT_TOP = Math.ceil((VIEW - HEADER) / ROW) + OVERSCAN_ROWS;

const grid = () => document.querySelector('.pw-grid') as HTMLElement;
const body = () => document.querySelector('.pw-grid-body') as HTMLElement;
const numbers = () => [...document.querySelectorAll('.pw-grid-body [role=row]')].map((r) => Number(r.firstElementChild?.textContent));
function scrollTo(top: number) {
  act(() => {
    grid().scrollTop = top;
    fireEvent.scroll(grid());
  });
}

describe('DataGrid row window', () => {
  it('draws the rows in sight of 5,000, numbered by their place in the whole list, and follows the scroll to the last', () => {
    render(<DataGrid columns={columns} rows={list(5000)} />);
    expect(numbers()).toEqual(Array.from({ length: AT_TOP }, (_, i) => i + 1));
    expect(grid().getAttribute('aria-rowcount')).toBe('5001');
    expect(body().style.paddingTop).toBe('0px');
    expect(body().style.paddingBottom).toBe(`${(5000 - numbers().length) * ROW}px`);

    scrollTo(HEADER + 2000 * ROW);
    expect(numbers()[0]).toBe(2001 - OVERSCAN_ROWS);
    expect(numbers()).toContain(2001);
    expect(body().style.paddingTop).toBe(`${(2000 - OVERSCAN_ROWS) * ROW}px`);
    expect(document.querySelector('[aria-rowindex="2002"]')?.textContent).toBe('2001ITEM 2001');

    scrollTo(HEADER + 5000 * ROW - VIEW);
    expect(numbers().at(-1)).toBe(5000);
    expect(body().style.paddingBottom).toBe('0px');
  });

  it('starts anew when the rows change, and shows the empty text for none', () => {
    const { rerender } = render(<DataGrid columns={columns} rows={list(5000)} />);
    scrollTo(HEADER + 4000 * ROW);
    // a search leaves 20 rows: the offset is past them, so the grid shows their last ones
    rerender(<DataGrid columns={columns} rows={list(20, (i) => `KEPT ${i + 1}`)} />);
    expect(numbers().at(-1)).toBe(20);
    scrollTo(0);
    expect(numbers()).toEqual(Array.from({ length: AT_TOP }, (_, i) => i + 1));
    rerender(<DataGrid columns={columns} rows={[]} />);
    expect(document.querySelector('.pw-grid-empty')?.textContent).toBe('There are no records to display');
  });

  it('counts the measured height of a taller row, and keeps the view still when one above it turns out taller', () => {
    // rows 4 and 498 wrap to two lines; the first is measured in the first window, the second only once drawn
    const rows = list(1000, (i) => (i === 3 || i === 497 ? `TALL ${i + 1}` : `ITEM ${i + 1}`));
    render(<DataGrid columns={columns} rows={rows} />);
    const row500 = 500 * ROW + ROW;
    scrollTo(HEADER + row500);
    expect(numbers()[0]).toBe(501 - OVERSCAN_ROWS);
    // row 498, above the view, measured 32 taller: the grid scrolled on by as much, so row 501 stays at the top
    expect(grid().scrollTop).toBe(HEADER + row500 + ROW);
    expect(body().style.paddingTop).toBe(`${(500 - OVERSCAN_ROWS) * ROW + ROW}px`);
    expect(body().style.paddingBottom).toBe(`${(1000 - 500 - numbers().length + OVERSCAN_ROWS) * ROW}px`);
  });

  it('stays at the end of the list when its last rows turn out taller than the estimate', () => {
    // from row 501 on every row wraps (a number column too narrow for four digits, say)
    render(<DataGrid columns={columns} rows={list(1000, (i) => (i >= 500 ? `TALL ${i + 1}` : `ITEM ${i + 1}`))} />);
    scrollTo(grid().scrollHeight);
    expect(numbers().at(-1)).toBe(1000);
    expect(grid().scrollTop).toBe(grid().scrollHeight - VIEW);
  });

  it('without layout draws a bounded first part of a long list, numbered from the top, and all of a short one', () => {
    const saveHeight = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'clientHeight');
    Object.defineProperty(HTMLElement.prototype, 'clientHeight', { configurable: true, get: () => 0 });
    try {
      const { rerender } = render(<DataGrid columns={columns} rows={list(5000)} />);
      expect(numbers()).toEqual(Array.from({ length: UNLAID_ROWS }, (_, i) => i + 1));
      expect(body().style.paddingBottom).toBe(`${(5000 - UNLAID_ROWS) * ROW}px`);
      rerender(<DataGrid columns={columns} rows={list(150)} />);
      expect(numbers()).toHaveLength(150);
      expect(document.querySelector('.pw-grid-body [role=row]:last-child')?.textContent).toBe('150ITEM 150');
    } finally {
      Object.defineProperty(HTMLElement.prototype, 'clientHeight', saveHeight!);
    }
  });
});

/** A list of `count` rows read on demand: every read is recorded, and answers wait until `release`. */
function slowSource(count: number, name: string) {
  const reads: string[] = [];
  const waiting: (() => void)[] = [];
  const later = <T,>(value: () => T) => new Promise<T>((resolve) => waiting.push(() => resolve(value())));
  const source: ListWindowSource<Row, { sum: number }> = {
    totals: () => {
      reads.push('totals');
      return later(() => ({ count, totals: { sum: count } }));
    },
    rows: (offset, limit) => {
      reads.push(`${offset}+${limit}`);
      return later(() => list(Math.min(limit, count - offset), (i) => `${name} ${offset + i + 1}`));
    },
  };
  const release = async () => {
    while (waiting.length > 0) await act(async () => waiting.shift()?.());
  };
  return { source, reads, release };
}

let held = 0;
function WindowedPage({ source, query }: { source: ListWindowSource<Row, { sum: number }>; query?: string }) {
  const list = useWindowedList(source, query);
  held = list.rows.count === 0 ? 0 : [...Array(list.rows.count).keys()].filter((i) => list.rows.at(i) !== undefined).length;
  return (
    <>
      <DataGrid columns={columns} rows={list.rows} />
      <output>{list.totals?.sum ?? 'reading'}</output>
    </>
  );
}
const names = () => [...document.querySelectorAll('.pw-grid-body [role=row]')].map((r) => r.lastElementChild?.textContent);

describe('DataGrid over a windowed list', () => {
  it('reads the aggregate, then only the chunks in view, and holds a bounded number of rows however far it scrolls', async () => {
    const year = slowSource(100_000, 'SALE');
    render(<WindowedPage source={year.source} />);
    await year.release();
    expect(document.querySelector('output')?.textContent).toBe('100000');
    expect(grid().getAttribute('aria-rowcount')).toBe('100001');
    expect(year.reads).toEqual(['totals', `0+${CHUNK_ROWS}`]);
    expect(names().slice(0, 2)).toEqual(['SALE 1', 'SALE 2']);

    // a jump to the middle reads the chunk there, not those between
    year.reads.length = 0;
    scrollTo(HEADER + 50_000 * ROW);
    await year.release();
    const offsets = year.reads.map((r) => Number(r.split('+')[0]));
    expect(offsets.length).toBeGreaterThan(0);
    expect(offsets.length).toBeLessThanOrEqual(2);
    for (const offset of offsets) expect(Math.abs(offset - 50_000)).toBeLessThanOrEqual(CHUNK_ROWS);
    expect(names()).toContain('SALE 50001');
    expect(names()).not.toContain('');

    // scrolling through many chunks keeps at most the bound
    for (let row = 0; row < 100_000; row += 7_000) {
      scrollTo(HEADER + row * ROW);
      await year.release();
    }
    expect(held).toBeLessThanOrEqual(MAX_CHUNKS * CHUNK_ROWS);
  });

  it('drops a reading the user left: its late answers are not shown and no more of its chunks are read', async () => {
    const old = slowSource(100_000, 'OLD');
    const { rerender } = render(<WindowedPage source={old.source} />);
    const fresh = slowSource(30, 'NEW');
    rerender(<WindowedPage source={fresh.source} />);
    await old.release();
    await fresh.release();
    expect(old.reads).toEqual(['totals']);
    expect(names()[0]).toBe('NEW 1');
    expect(document.querySelector('output')?.textContent).toBe('30');
    await waitFor(() => expect(held).toBe(30));
  });

  it('reads the same list again behind the rows shown, for the rows in view, and shows the new reading once it has them', async () => {
    const before = slowSource(5_000, 'BEFORE');
    const { rerender } = render(<WindowedPage source={before.source} query="March" />);
    await before.release();
    scrollTo(HEADER + 2_000 * ROW);
    await before.release();
    const inSight = names();
    expect(inSight).toContain('BEFORE 2001');

    // One row fewer after a delete: the rows shown stay until the new reading has the rows in view.
    const after = slowSource(4_999, 'AFTER');
    rerender(<WindowedPage source={after.source} query="March" />);
    expect(names()).toEqual(inSight);
    await act(async () => undefined);
    expect(after.reads).toEqual(['totals']);
    await after.release();
    expect(after.reads[1]).toBe(`${2_000}+${CHUNK_ROWS}`);
    expect(names()).toContain('AFTER 2001');
    expect(names()).not.toContain('');
    expect(document.querySelector('output')?.textContent).toBe('4999');

    // Another query is a new list: it starts from nothing.
    const other = slowSource(10, 'APRIL');
    rerender(<WindowedPage source={other.source} query="April" />);
    expect(document.querySelector('output')?.textContent).toBe('reading');
    await other.release();
    expect(names()).toEqual(Array.from({ length: 10 }, (_, i) => `APRIL ${i + 1}`));
  });
});

function ExportButton({ source, total, onRows }: { source: ListWindowSource<Row, unknown>; total: number; onRows: (rows: Row[] | null) => void }) {
  const whole = useWholeList(source, total);
  return (
    <>
      <button onClick={() => void whole.readAll().then(onRows)}>EXPORT</button>
      <span className="progress">{whole.progress ? progressText(whole.progress) : ''}</span>
    </>
  );
}

describe('a whole windowed list for export and print', () => {
  it('shows its progress chunk by chunk, and hands on nothing once the list was read anew', async () => {
    const year = slowSource(2500, 'SALE');
    const answers: (Row[] | null)[] = [];
    const { rerender } = render(<ExportButton source={year.source} total={2500} onRows={(rows) => answers.push(rows)} />);
    fireEvent.click(document.querySelector('button')!);
    expect(document.querySelector('.progress')?.textContent).toBe('Reading 0 of 2500 rows...');
    await act(async () => year.release());
    expect(answers).toHaveLength(1);
    expect(answers[0]?.map((r) => r.name)).toEqual(Array.from({ length: 2500 }, (_, i) => `SALE ${i + 1}`));
    expect(year.reads).toEqual(['0+1000', '1000+1000', '2000+1000']);

    year.reads.length = 0;
    fireEvent.click(document.querySelector('button')!);
    const other = slowSource(10, 'OTHER');
    rerender(<ExportButton source={other.source} total={10} onRows={(rows) => answers.push(rows)} />);
    await act(async () => year.release());
    expect(answers[1]).toBeNull();
    expect(year.reads).toEqual(['0+1000']);
    expect(document.querySelector('.progress')?.textContent).toBe('');
  });
});
