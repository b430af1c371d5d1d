// Every write of the interface takes its turn in one queue, so no two
// transactions ever overlap on the company's one connection: a job starts
// only after the one before it has finished, whether it succeeded or not.
//
// A unit of work is one such job that runs several writes as one
// transaction, committed whole or rolled back whole.

import type { SqlValue } from '../platform/sql';
import { NO_DATABASE, openDirect, type DatabaseHandle, type DbRow } from './connection';
import { insertStatement, runInsert, runUpsert, savepointFrame, updateStatement } from './writeSteps';

export class WriteQueue {
  private tail: Promise<unknown> = Promise.resolve();

  /** Runs `job` after every job queued before it; answers what it answers. */
  run<T>(job: () => Promise<T>): Promise<T> {
    const result = this.tail.then(job);
    this.tail = result.catch(() => undefined);
    return result;
  }

  /** Answers once every job queued so far has finished. */
  idle(): Promise<void> {
    return this.tail.then(() => undefined);
  }
}

/** The one queue of the interface's writes. */
export const writeQueue = new WriteQueue();

/**
 * The writes of a unit of work. Unlike the page writers they throw on a
 * failure, and any failure (awaited or not) rolls the whole unit back.
 * Operations run one after another in call order.
 */
export interface UnitOfWork {
  insertRow(tableName: string, record: unknown): Promise<number>;
  updateRows(tableName: string, values: unknown, filter: unknown): Promise<number>;
  upsertRow(tableName: string, record: unknown): Promise<number>;
  runSQL(query: string, params?: readonly SqlValue[]): Promise<number>;
  execSql(query: string): Promise<number>;
  select<Row = DbRow>(query: string, params?: readonly SqlValue[]): Promise<Row[]>;
}

class Unit implements UnitOfWork {
  private readonly steps = new WriteQueue();
  private savepoints = 0;
  private ended = false;
  failure: { error: unknown } | null = null;

  constructor(private readonly db: DatabaseHandle) {}

  private step<T>(body: () => Promise<T>): Promise<T> {
    if (this.ended) return Promise.reject(new Error('the unit of work has already ended'));
    return this.steps.run(async () => {
      try {
        return await body();
      } catch (error) {
        this.failure ??= { error };
        throw error;
      }
    });
  }

  /** Refuses further operations and waits for those already started. */
  async finish(): Promise<void> {
    this.ended = true;
    await this.steps.idle();
  }

  insertRow(tableName: string, record: unknown): Promise<number> {
    return this.step(() => this.insertNow(tableName, record));
  }

  updateRows(tableName: string, values: unknown, filter: unknown): Promise<number> {
    return this.step(() => this.updateNow(tableName, values, filter));
  }

  upsertRow(tableName: string, record: unknown): Promise<number> {
    return this.step(() =>
      runUpsert(
        tableName,
        record,
        (values, filter) => this.updateNow(tableName, values, filter),
        (copy) => this.insertNow(tableName, copy),
      ),
    );
  }

  runSQL(query: string, params: readonly SqlValue[] = []): Promise<number> {
    return this.step(async () => (await this.db.execute(query, params)).rowsAffected);
  }

  execSql(query: string): Promise<number> {
    return this.runSQL(query, []);
  }

  select<Row = DbRow>(query: string, params: readonly SqlValue[] = []): Promise<Row[]> {
    return this.step(() => this.db.select<Row>(query, params));
  }

  private insertNow(tableName: string, record: unknown): Promise<number> {
    const statement = insertStatement(tableName, record);
    return runInsert(this.db, statement, savepointFrame(`pw_insert_${++this.savepoints}`));
  }

  private async updateNow(tableName: string, values: unknown, filter: unknown): Promise<number> {
    const statement = updateStatement(tableName, values, filter);
    return (await this.db.execute(statement.query, statement.params)).rowsAffected;
  }
}

/**
 * Runs `work` as one transaction, in its turn among all writes: "BEGIN",
 * the unit's statements, then "COMMIT". When `work` throws or any of its
 * operations failed, everything is rolled back and the error is passed on;
 * otherwise it answers what `work` answered.
 *
 * Inside `work`, write only through `tx`: a page writer or a nested unit
 * would wait for this unit to end, which waits for `work`.
 */
export function unitOfWork<T>(work: (tx: UnitOfWork) => Promise<T>): Promise<T> {
  return writeQueue.run(async () => {
    const db = await openDirect();
    if (!db) throw new Error(NO_DATABASE);
    await db.execute('BEGIN', []);
    const unit = new Unit(db);
    try {
      const value = await work(unit);
      await unit.finish();
      if (unit.failure) throw unit.failure.error;
      await db.execute('COMMIT', []);
      return value;
    } catch (error) {
      await unit.finish();
      await rollback(db);
      throw error;
    }
  });
}

async function rollback(db: DatabaseHandle): Promise<void> {
  try {
    await db.execute('ROLLBACK', []);
  } catch (error) {
    // A failed COMMIT may already have ended the transaction; nothing more
    // can be undone, so the unit's own error is the one passed on.
    console.error({ err: 'Error in rolling back', error });
  }
}
