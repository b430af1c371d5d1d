// Reads a windowed list for a page: the aggregate first (row count and
// footer), then the chunks the grid draws, one read at a time, nearest the
// view first. A new source (new period, search or reload) or leaving the page
// drops the reading under way: its answers are ignored and no further chunk
// of it is read. Chunks far from the view are dropped, so a page holds at
// most a bounded number of rows. The same list read again (its `query` as
// before, after a change to the list) is read behind the reading shown, for
// the rows in view, and takes its place once it has them: the list never
// blanks in between, and the view stays where it was.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { ListWindowSource, WindowedRows } from './listWindow';
import { RowChunks } from './rowChunks';

/** Rows read beyond each edge of what the grid draws. */
export const READ_AHEAD_ROWS = 100;

export interface WindowedList<Row, Totals> {
  rows: WindowedRows<Row>;
  count: number;
  /** Undefined until the aggregate read answered. */
  totals: Totals | undefined;
  loading: boolean;
  failed: boolean;
}

interface Reading<Row, Totals> {
  key: object;
  chunks: RowChunks<Row> | null;
  totals: Totals | undefined;
  failed: boolean;
}

const NO_ROWS = new RowChunks<never>(0);

/** One reading of one source: its chunks, what the grid wants and the one read under way. */
class ListReader<Row, Totals> {
  readonly key = {};
  chunks: RowChunks<Row> | null = null;
  totals: Totals | undefined = undefined;
  failed = false;
  private wanted: [number, number] = [0, 0];
  /** The rows the grid last drew, without the margin read beyond them. */
  view: [number, number] = [0, 0];
  private reading = false;
  private dropped = false;

  constructor(
    private readonly source: ListWindowSource<Row, Totals>,
    private readonly changed: () => void,
    view?: [number, number],
  ) {
    if (view) this.want(...view);
  }

  /** The count is here and so are the rows in view, or the reading failed. */
  get settled(): boolean {
    return this.failed || (this.chunks !== null && this.chunks.missing(...this.view).length === 0);
  }

  start(): void {
    this.source.totals().then(
      ({ count, totals }) => {
        if (this.dropped) return;
        this.chunks = new RowChunks<Row>(count);
        this.totals = totals;
        this.changed();
        this.next();
      },
      (error: unknown) => this.fail(error),
    );
  }

  drop(): void {
    this.dropped = true;
  }

  want(start: number, end: number): void {
    this.view = [start, end];
    this.wanted = [Math.max(0, start - READ_AHEAD_ROWS), end + READ_AHEAD_ROWS];
    this.next();
  }

  private next(): void {
    const chunks = this.chunks;
    if (this.dropped || this.reading || this.failed || !chunks) return;
    const [start, end] = this.wanted;
    // The chunk under the view's middle first, then outwards.
    const middle = Math.floor((start + end) / 2 / chunks.chunkRows);
    const chunk = chunks.missing(start, end).sort((a, b) => Math.abs(a - middle) - Math.abs(b - middle))[0];
    if (chunk === undefined) return;
    const { offset, limit } = chunks.span(chunk);
    this.reading = true;
    this.source.rows(offset, limit).then(
      (rows) => {
        this.reading = false;
        if (this.dropped) return;
        chunks.put(chunk, rows, (this.wanted[0] + this.wanted[1]) / 2);
        this.changed();
        this.next();
      },
      (error: unknown) => {
        this.reading = false;
        this.fail(error);
      },
    );
  }

  private fail(error: unknown): void {
    if (this.dropped) return;
    console.error({ err: 'Error in reading a list', error });
    this.failed = true;
    this.changed();
  }
}

/**
 * `query` names what `source` reads (its period, search and order): a new
 * source with the query of the one shown reads the same list again.
 */
export function useWindowedList<Row, Totals>(source: ListWindowSource<Row, Totals> | undefined, query?: string): WindowedList<Row, Totals> {
  const [version, setVersion] = useState(0);
  // The reading shown, and a reading of the same list under way behind it.
  const reader = useRef<ListReader<Row, Totals> | null>(null);
  const coming = useRef<ListReader<Row, Totals> | null>(null);
  const shownQuery = useRef<string | undefined>(undefined);
  const [blank] = useState(() => ({}));

  useEffect(() => {
    const redraw = () => setVersion((v) => v + 1);
    coming.current = null;
    if (!source) {
      reader.current = null;
      redraw();
      return;
    }
    const shown = reader.current;
    const again = shown !== null && !shown.failed && query !== undefined && query === shownQuery.current;
    shownQuery.current = query;
    if (!again) {
      const next = new ListReader(source, redraw);
      reader.current = next;
      redraw();
      next.start();
      return () => next.drop();
    }
    const next: ListReader<Row, Totals> = new ListReader(
      source,
      () => {
        if (coming.current !== next || !next.settled) return;
        reader.current = next;
        coming.current = null;
        redraw();
      },
      shown.view,
    );
    coming.current = next;
    next.start();
    return () => next.drop();
  }, [source]);

  const current = reader.current;
  const reading: Reading<Row, Totals> = current ?? { key: blank, chunks: null, totals: undefined, failed: false };
  const chunks: RowChunks<Row> = reading.chunks ?? (NO_ROWS as RowChunks<Row>);
  // A new object whenever rows arrive, so the grid draws them; the key stays for the reading.
  const rows = useMemo<WindowedRows<Row>>(
    () => ({
      count: chunks.count,
      key: reading.key,
      at: (index) => chunks.at(index),
      want: (start, end) => {
        current?.want(start, end);
        coming.current?.want(start, end);
      },
    }),
    // `version` marks the arrival of rows into the same reading.
    [chunks, reading.key, current, version],
  );
  const failed = reading.failed;
  return { rows, count: chunks.count, totals: reading.totals, loading: current !== null && !failed && reading.chunks === null, failed };
}
