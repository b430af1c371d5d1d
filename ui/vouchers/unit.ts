// The unit of work the voucher core is written against: reads first, writes
// queued and sent at commit, a `mustChange` write failing the whole unit when
// it changed no row. Until the data layer's own unit queues its writes, this
// gives that interface over the awaited unit: each write starts at once (the
// awaited unit runs them one after another, in call order), its handle fills
// in when its statement is done, and the unit rolls back when any statement
// failed or a `mustChange` statement changed nothing.

import { unitOfWork as awaitedUnitOfWork, type DbRow, type UnitOfWork as AwaitedUnit } from '../db';
import { resolveDefinition } from '../db/records';
import type { SqlValue } from '../platform/sql';

/** Readable after commit. */
export interface WriteResult {
  readonly rowsAffected: number;
  readonly lastInsertId: number;
}

/** `mustChange` names the step: the unit fails unless this statement changes a row. */
export interface WriteOptions {
  mustChange?: string;
}

export interface UnitOfWork {
  select<Row = DbRow>(query: string, params?: readonly SqlValue[]): Promise<Row[]>;
  insertRow(tableName: string, record: unknown, options?: WriteOptions): WriteResult;
  updateRows(tableName: string, values: unknown, filter: unknown, options?: WriteOptions): WriteResult;
  runSQL(query: string, params?: readonly SqlValue[], options?: WriteOptions): WriteResult;
  execSql(query: string, options?: WriteOptions): WriteResult;
  upsertRow(tableName: string, record: unknown, options?: WriteOptions): Promise<WriteResult>;
  readBack<Row = DbRow>(query: string, params?: readonly SqlValue[]): { readonly rows: Row[] };
}

/** A queued write's record as it was when queued: later changes to the caller's object do not reach it. */
const asQueued = (record: unknown): unknown => (typeof record === 'object' && record !== null ? { ...record } : record);

class Handle implements WriteResult {
  rowsAffected = 0;
  lastInsertId = 0;
}

class QueuedUnit implements UnitOfWork {
  private readonly pending: Promise<unknown>[] = [];
  private failure: { error: unknown } | null = null;

  constructor(private readonly awaited: AwaitedUnit) {}

  private queue(write: Promise<number>, options: WriteOptions = {}): WriteResult {
    const handle = new Handle();
    this.pending.push(
      write.then(
        (rows) => {
          handle.rowsAffected = rows;
          if (options.mustChange !== undefined && rows < 1) this.failure ??= { error: new Error(`${options.mustChange} was not found`) };
        },
        (error: unknown) => {
          this.failure ??= { error };
        },
      ),
    );
    return handle;
  }

  /** Waits for every write; throws the first failure in call order. */
  async settle(): Promise<void> {
    await Promise.all(this.pending);
    if (this.failure) throw this.failure.error;
  }

  select<Row = DbRow>(query: string, params: readonly SqlValue[] = []): Promise<Row[]> {
    return this.awaited.select<Row>(query, params);
  }

  insertRow(tableName: string, record: unknown, options?: WriteOptions): WriteResult {
    return this.queue(this.awaited.insertRow(tableName, asQueued(record)), options);
  }

  updateRows(tableName: string, values: unknown, filter: unknown, options?: WriteOptions): WriteResult {
    return this.queue(this.awaited.updateRows(tableName, asQueued(values), asQueued(filter)), options);
  }

  runSQL(query: string, params: readonly SqlValue[] = [], options?: WriteOptions): WriteResult {
    return this.queue(this.awaited.runSQL(query, [...params]), options);
  }

  execSql(query: string, options?: WriteOptions): WriteResult {
    return this.runSQL(query, [], options);
  }

  async upsertRow(tableName: string, record: unknown, options?: WriteOptions): Promise<WriteResult> {
    const definition = resolveDefinition(tableName);
    if (!definition) throw new Error(`Unknown table: ${tableName}`);
    const copy = { ...(record as Record<string, unknown>) };
    const id = copy.id as SqlValue;
    const found = await this.awaited.select(`SELECT id FROM ${definition.tableName} WHERE id = ?`, [id]);
    if (found.length === 0) return this.insertRow(tableName, copy, options);
    delete copy.id;
    return this.updateRows(tableName, copy, { id }, options);
  }

  readBack<Row = DbRow>(query: string, params: readonly SqlValue[] = []): { readonly rows: Row[] } {
    const answer: { rows: Row[] } = { rows: [] };
    this.pending.push(
      this.awaited.select<Row>(query, params).then(
        (rows) => {
          answer.rows = rows;
        },
        (error: unknown) => {
          this.failure ??= { error };
        },
      ),
    );
    return answer;
  }
}

/**
 * Runs `work` as one transaction in its turn among all writes; rejects, with
 * nothing written, when `work` throws, a statement fails or a `mustChange`
 * statement changed no row.
 */
export function unitOfWork<T>(work: (tx: UnitOfWork) => Promise<T> | T): Promise<T> {
  return awaitedUnitOfWork(async (awaited) => {
    const unit = new QueuedUnit(awaited);
    const value = await work(unit);
    await unit.settle();
    return value;
  });
}
