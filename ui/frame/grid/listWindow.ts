// A long list read a window at a time. A page's data module makes a source
// for one reading of the list (its period, search and order): one aggregate
// read gives the row count and the footer's figures, and window reads give
// the rows of any stretch in the list's order. The grid draws a windowed
// list through `WindowedRows`, asking for the rows it draws.

/** The answer of a list's one aggregate read. */
export interface ListCount<Totals> {
  count: number;
  totals: Totals;
}

export interface ListWindowSource<Row, Totals> {
  /** How many rows the list has, and the footer's figures over all of them. */
  totals(): Promise<ListCount<Totals>>;
  /** The rows [offset, offset + limit) in the list's order. */
  rows(offset: number, limit: number): Promise<readonly Row[]>;
}

/** What the grid draws of a windowed list. */
export interface WindowedRows<Row> {
  readonly count: number;
  /** Stays the same while one reading of the list lasts; a new reading has a new key. */
  readonly key: object;
  /** The row at this place, or undefined while it is being read. */
  at(index: number): Row | undefined;
  /** The grid draws rows [start, end): they are read when not held. */
  want(start: number, end: number): void;
}

export function isWindowed<Row>(rows: readonly Row[] | WindowedRows<Row>): rows is WindowedRows<Row> {
  return !Array.isArray(rows);
}

/** Rows in one read of a whole list (export, print). */
export const READ_ALL_CHUNK = 1000;

/**
 * Every row of a list, read a chunk at a time in its order. `progress` hears
 * the rows read so far; `live` is asked before each chunk, and a read the
 * user left stops there and answers null.
 */
export async function readAllRows<Row>(
  source: Pick<ListWindowSource<Row, unknown>, 'rows'>,
  progress: (read: number) => void = () => {},
  live: () => boolean = () => true,
  chunk = READ_ALL_CHUNK,
): Promise<Row[] | null> {
  const all: Row[] = [];
  for (;;) {
    if (!live()) return null;
    const rows = await source.rows(all.length, chunk);
    if (!live()) return null;
    all.push(...rows);
    progress(all.length);
    if (rows.length < chunk) return all;
  }
}
