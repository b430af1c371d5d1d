// A unit of work: several writes committed whole or not at all, sent to the
// host as ONE call that runs them in one transaction. While `work` runs, the
// unit holds the write queue, so what it reads at its start (committed state)
// is still true when its writes land. Writes are queued, not run: each
// answers a handle whose counts can be read once the unit has committed.
// A step that depends on an earlier step's write folds it into its SQL (a
// subquery) or reads it back in the same transaction with `readBack`.

import type { BatchAnswer, BatchStatement, SqlValue } from '../platform/sql';
import { NO_DATABASE, openDirect, type DatabaseHandle, type DbRow } from './connection';
import { insertStatement, knownTable, updateStatement, upsertParts, type SqlExpression } from './writeSteps';
import type { Statement } from './statementBuilder';
import { writeQueue } from './writeQueue';

/** A queued write's counts, readable after the unit has committed. */
export interface WriteResult {
  readonly rowsAffected: number;
  readonly lastInsertId: number;
}

export interface WriteOptions {
  /**
   * Names the step: the whole unit fails and rolls back unless this
   * statement changes at least one row, with the message
   * `${mustChange} was not found`.
   */
  mustChange?: string;
}

export interface InsertOptions extends WriteOptions {
  /** Columns whose value is an SQL expression evaluated at the insert, inside the transaction. */
  computed?: Readonly<Record<string, SqlExpression>>;
}

export interface UnitOfWork {
  /** Reads committed state at once (none of this unit's queued writes are applied yet). */
  select<Row = DbRow>(query: string, params?: readonly SqlValue[]): Promise<Row[]>;
  /** Queue a write; it runs at commit, in call order, all in one transaction. */
  insertRow(tableName: string, record: unknown, options?: InsertOptions): WriteResult;
  updateRows(tableName: string, values: unknown, filter: unknown, options?: WriteOptions): WriteResult;
  runSQL(query: string, params?: readonly SqlValue[], options?: WriteOptions): WriteResult;
  execSql(query: string, options?: WriteOptions): WriteResult;
  /** Reads whether a row with the record's id exists (committed state), then queues UPDATE or INSERT. */
  upsertRow(tableName: string, record: unknown, options?: WriteOptions): Promise<WriteResult>;
  /** A read queued after the writes so far, inside the same transaction; rows readable after commit. */
  readBack<Row = DbRow>(query: string, params?: readonly SqlValue[]): { readonly rows: Row[] };
}

/** The rows written by the given writes together, once their unit has committed. */
export function rowsWritten(...writes: readonly WriteResult[]): number {
  return writes.reduce((sum, write) => sum + write.rowsAffected, 0);
}

const NOT_YET = 'a write of a unit of work has its result only after the unit has committed';
const ENDED = 'the unit of work has already ended';

class QueuedWrite implements WriteResult {
  private answer: [number, number] | null = null;
  get rowsAffected(): number {
    return this.settled()[0];
  }
  get lastInsertId(): number {
    return this.settled()[1];
  }
  private settled(): [number, number] {
    if (!this.answer) throw new Error(NOT_YET);
    return this.answer;
  }
  settle(answer: BatchAnswer): void {
    const [rows, id] = answer as [number, number];
    this.answer = [Number(rows), Number(id)];
  }
}

class QueuedRead<Row> {
  private answer: Row[] | null = null;
  get rows(): Row[] {
    if (!this.answer) throw new Error(NOT_YET);
    return this.answer;
  }
  settle(answer: BatchAnswer): void {
    this.answer = answer as Row[];
  }
}

interface Step {
  statement: BatchStatement;
  /** The `mustChange` name, when the step has one. */
  name?: string;
  result: { settle(answer: BatchAnswer): void };
}

class Unit implements UnitOfWork {
  readonly steps: Step[] = [];
  private ended = false;
  /** A write refused before it was queued; it fails the unit even when `work` caught it. */
  refused: { error: unknown } | null = null;

  constructor(private readonly db: DatabaseHandle) {}

  end(): void {
    this.ended = true;
  }

  private open(): void {
    if (this.ended) throw new Error(ENDED);
  }

  private queue<R extends Step['result']>(build: () => Statement, options: WriteOptions | undefined, result: R, rows = false): R {
    this.open();
    let statement: Statement;
    try {
      statement = build();
    } catch (error) {
      this.refused ??= { error };
      throw error;
    }
    const name = options?.mustChange;
    const sent: BatchStatement = { query: statement.query, values: statement.params };
    if (name !== undefined) sent.mustChange = true;
    if (rows) sent.rows = true;
    this.steps.push({ statement: sent, name, result });
    return result;
  }

  select<Row = DbRow>(query: string, params: readonly SqlValue[] = []): Promise<Row[]> {
    if (this.ended) return Promise.reject(new Error(ENDED));
    return this.db.select<Row>(query, params);
  }

  insertRow(tableName: string, record: unknown, options?: InsertOptions): WriteResult {
    return this.queue(() => insertStatement(tableName, record, options?.computed), options, new QueuedWrite());
  }

  updateRows(tableName: string, values: unknown, filter: unknown, options?: WriteOptions): WriteResult {
    return this.queue(() => updateStatement(tableName, values, filter), options, new QueuedWrite());
  }

  runSQL(query: string, params: readonly SqlValue[] = [], options?: WriteOptions): WriteResult {
    return this.queue(() => ({ query, params: [...params] }), options, new QueuedWrite());
  }

  execSql(query: string, options?: WriteOptions): WriteResult {
    return this.runSQL(query, [], options);
  }

  async upsertRow(tableName: string, record: unknown, options?: WriteOptions): Promise<WriteResult> {
    this.open();
    let parts: ReturnType<typeof upsertParts>;
    try {
      knownTable(tableName);
      parts = upsertParts(record);
    } catch (error) {
      this.refused ??= { error };
      throw error;
    }
    const found = await this.select(`SELECT 1 AS found FROM ${tableName} WHERE id = ? LIMIT 1`, [parts.id as SqlValue]);
    if (found.length > 0) return this.updateRows(tableName, parts.values, { id: parts.id }, options);
    return this.insertRow(tableName, parts.whole, options);
  }

  readBack<Row = DbRow>(query: string, params: readonly SqlValue[] = []): { readonly rows: Row[] } {
    return this.queue(() => ({ query, params: [...params] }), undefined, new QueuedRead<Row>(), true);
  }
}

const FAILED_STATEMENT = /^statement (\d+): ([\s\S]*)$/;

/**
 * Which of a unit's queued steps failed (its place in call order, from 0)
 * and the host's reason, read from the unit's rejection; null when the
 * rejection names no statement (`work` threw, or a `mustChange` step found no row).
 */
export function failedStep(error: unknown): { index: number; reason: string } | null {
  const match = error instanceof Error ? /(?:^|: )statement (\d+): ([\s\S]*)$/.exec(error.message) : null;
  return match ? { index: Number(match[1]), reason: match[2] } : null;
}

/** The batch's rejection, naming the unit's own step where it has a name. */
function stepError(error: unknown, steps: readonly Step[]): unknown {
  const match = error instanceof Error ? FAILED_STATEMENT.exec(error.message) : null;
  const step = match ? steps[Number(match[1])] : undefined;
  if (!step?.name) return error;
  if (match![2] === 'no row changed') return new Error(`${step.name} was not found`);
  return new Error(`${step.name}: ${error instanceof Error ? error.message : String(error)}`);
}

/**
 * Runs `work` in its turn among all writes, then sends the writes it queued
 * as one batch. Rejects, with nothing written, when `work` throws, a
 * statement fails or a `mustChange` statement changed no row; otherwise
 * answers what `work` answered, with every handle settled.
 *
 * Inside `work`, write only through `tx`, and never wait for a page writer
 * or a nested unit: they wait for this unit to end, which waits for `work`.
 */
export function unitOfWork<T>(work: (tx: UnitOfWork) => Promise<T> | T): Promise<T> {
  return writeQueue.run(async () => {
    const db = await openDirect();
    if (!db) throw new Error(NO_DATABASE);
    const unit = new Unit(db);
    let value: T;
    try {
      value = await work(unit);
    } finally {
      unit.end();
    }
    if (unit.refused) throw unit.refused.error;
    if (unit.steps.length === 0) return value;
    let answers: BatchAnswer[];
    try {
      answers = await db.batch(unit.steps.map((s) => s.statement));
    } catch (error) {
      throw stepError(error, unit.steps);
    }
    unit.steps.forEach((step, i) => step.result.settle(answers[i]));
    return value;
  });
}
