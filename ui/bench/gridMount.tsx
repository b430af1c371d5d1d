// Built on its own by grid.bench.ts and run inside the real window: mounts a
// DataGrid of synthetic ledger rows in a box the size of a page's grid, and
// times it from the mount to the first frame painted after it.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { DataGrid, type GridColumn } from '../frame/grid/DataGrid';

interface BenchRow {
  date: string;
  particulars: string;
  type: string;
  number: string;
  debit: string;
  credit: string;
  balance: string;
}

const COLUMNS: GridColumn<BenchRow>[] = [
  { name: '#', selector: (_row, i) => i + 1, width: '60px' },
  { name: 'DATE', selector: (row) => row.date, width: '100px' },
  { name: 'PARTICULARS', selector: (row) => row.particulars, grow: 1 },
  { name: 'VCH TYPE', selector: (row) => row.type, width: '140px' },
  { name: 'VCH NO', selector: (row) => row.number, width: '120px' },
  { name: 'DEBIT', selector: (row) => row.debit, width: '100px', right: true },
  { name: 'CREDIT', selector: (row) => row.credit, width: '100px', right: true },
  { name: 'BALANCE', selector: (row) => row.balance, width: '130px', right: true },
];

function benchRows(count: number): BenchRow[] {
  return Array.from({ length: count }, (_, i) => ({
    date: `${String((i % 28) + 1).padStart(2, '0')}-04-2025`,
    particulars: `PARTICULARS OF POSTING ${i + 1}`,
    type: i % 2 ? 'PAYMENT' : 'RECEIPT',
    number: `2025-26/${i + 1}`,
    debit: i % 2 ? '--' : (100 + i).toFixed(2),
    credit: i % 2 ? (50 + i).toFixed(2) : '--',
    balance: `${(1000 + i).toFixed(2)} Dr`,
  }));
}

const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

export interface GridTimes {
  /** One frame with nothing new to draw, for comparison. */
  frame: number;
  /** Mount to the grid's first frame on screen. */
  mounted: number;
  /** Rows drawn as elements once painted. */
  drawn: number;
  /** Scrolled to the end until the frame showing the last row. */
  scrolledToEnd: number;
  lastShown: boolean;
}

export async function mountGrid(count: number): Promise<GridTimes> {
  const rows = benchRows(count);
  const box = document.createElement('div');
  // A list page's grid at 1366×768 with the sidebar closed.
  box.style.cssText = 'position:fixed;left:0;top:150px;width:1366px;height:520px;display:flex;flex-direction:column;z-index:5000;background:#fff';
  document.body.append(box);
  const root = createRoot(box);
  try {
    await painted();
    const idle = performance.now();
    await painted();
    const frame = performance.now() - idle;
    const start = performance.now();
    flushSync(() => root.render(<DataGrid columns={COLUMNS} rows={rows} />));
    await painted();
    const mounted = performance.now() - start;
    const grid = box.querySelector('.pw-grid') as HTMLElement;
    const drawn = grid.querySelectorAll('.pw-grid-body .pw-grid-row').length;

    const scrollStart = performance.now();
    grid.scrollTop = grid.scrollHeight;
    // The last row is the one numbered `count` in the first column.
    const last = () => [...grid.querySelectorAll('.pw-grid-body .pw-grid-row')].at(-1)?.firstElementChild?.textContent === String(count);
    await new Promise<void>((resolve) => {
      const check = () => (last() ? resolve() : requestAnimationFrame(check));
      check();
    });
    await painted();
    const scrolledToEnd = performance.now() - scrollStart;
    const lastRow = [...grid.querySelectorAll('.pw-grid-body .pw-grid-row')].at(-1);
    const g = grid.getBoundingClientRect();
    const r = lastRow ? lastRow.getBoundingClientRect() : null;
    const lastShown = r !== null && r.bottom <= g.bottom + 1 && r.top >= g.top;
    return { frame, mounted, drawn, scrolledToEnd, lastShown };
  } finally {
    root.unmount();
    box.remove();
  }
}

// A slow grid can outlast one driver call: the bench starts a mount and asks for its result.
let result: GridTimes | string | null = null;
function start(count: number): void {
  result = null;
  mountGrid(count).then(
    (times) => (result = times),
    (e: unknown) => (result = e instanceof Error ? `${e.message} ${e.stack ?? ''}` : String(e)),
  );
}
(window as unknown as { __gridBench: object }).__gridBench = { start, result: () => result };
