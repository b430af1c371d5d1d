// The rows of a long list a page holds: fixed-size chunks read on demand as
// the grid scrolls, the chunks far from the view dropped again so that what
// a page holds stays within a bound however far the user scrolls.

/** Rows in one window read. */
export const CHUNK_ROWS = 200;
/** Chunks held at most: the view's own and a few either side. */
export const MAX_CHUNKS = 12;

export class RowChunks<Row> {
  private readonly chunks = new Map<number, readonly Row[]>();

  constructor(
    readonly count: number,
    readonly chunkRows = CHUNK_ROWS,
    readonly maxChunks = MAX_CHUNKS,
  ) {}

  /** The row at this place in the whole list, or undefined while its chunk is not held. */
  at(index: number): Row | undefined {
    if (index < 0 || index >= this.count) return undefined;
    return this.chunks.get(Math.floor(index / this.chunkRows))?.[index % this.chunkRows];
  }

  has(chunk: number): boolean {
    return this.chunks.has(chunk);
  }

  /** The chunks rows [start, end) fall in that are not held, nearest the start first. */
  missing(start: number, end: number): number[] {
    const out: number[] = [];
    if (this.count === 0) return out;
    const first = Math.max(0, Math.floor(start / this.chunkRows));
    const last = Math.min(this.lastChunk(), Math.floor((Math.max(start, end) - 1) / this.chunkRows));
    for (let c = first; c <= last; ++c) if (!this.chunks.has(c)) out.push(c);
    return out;
  }

  /** Where a chunk's rows start in the list, and how many it holds. */
  span(chunk: number): { offset: number; limit: number } {
    const offset = chunk * this.chunkRows;
    return { offset, limit: Math.max(0, Math.min(this.chunkRows, this.count - offset)) };
  }

  /** Keeps a chunk's rows, then drops the chunks farthest from `near` (a row index) beyond the bound. */
  put(chunk: number, rows: readonly Row[], near: number): void {
    this.chunks.set(chunk, rows);
    if (this.chunks.size <= this.maxChunks) return;
    const centre = Math.floor(near / this.chunkRows);
    const byDistance = [...this.chunks.keys()].sort((a, b) => Math.abs(b - centre) - Math.abs(a - centre));
    for (const c of byDistance.slice(0, this.chunks.size - this.maxChunks)) this.chunks.delete(c);
  }

  /** Rows held now, for the bound's tests. */
  get held(): number {
    let n = 0;
    for (const rows of this.chunks.values()) n += rows.length;
    return n;
  }

  private lastChunk(): number {
    return Math.max(0, Math.ceil(this.count / this.chunkRows) - 1);
  }
}
