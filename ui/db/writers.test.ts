import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { InvokeError, setTransport } from '../platform/invoke';
import { openCompanyDb } from './database';
import { execSql, runSQL } from './statements';
import { RecordingSql, signInAs } from './testSupport';
import { unitOfWork } from './writeQueue';
import { insertRow, updateRows, upsertRow } from './writers';

vi.mock('./tables', async () => (await import('./testSupport')).fixtureTables());

const NOT_NULL = 'error returned from database: (code: 1299) NOT NULL constraint failed: restro_waiters.waiter_name';

let sql: RecordingSql;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  signInAs('C001');
  sql = new RecordingSql();
  setTransport(sql);
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe('opening the company database', () => {
  it('cleans the company id, and answers null without a usable id', async () => {
    signInAs('C0/0.1 x');
    expect((await openCompanyDb())?.path).toBe('sqlite:C001x.db');
    for (const id of ['', './', 42]) {
      signInAs(id);
      expect(await openCompanyDb()).toBeNull();
    }
    expect(sql.lines()).toEqual(['load sqlite:C001x.db']);
    sql.rejectLoad = true;
    signInAs('C001');
    expect(await openCompanyDb()).toBeNull();
  });
});

describe('insertRow', () => {
  it('sends only the load for an empty record', async () => {
    expect(await insertRow('restro_waiters', {})).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db']);
  });

  it('wraps the INSERT of the known columns in its own transaction', async () => {
    const record = { id: 'W1', cid: 'C001', waiter_name: 'ASHA', kot_count: 3 };
    expect(await insertRow('restro_waiters', record)).toBe(1);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'BEGIN',
      'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)',
      'COMMIT',
    ]);
    expect(sql.sent[2].args.values).toEqual(['W1', 'C001', 'ASHA']);
  });

  const INSERT = 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)';
  const BUSY = 'error returned from database: (code: 5) database is locked';
  const NO_TX = 'error returned from database: (code: 1) cannot rollback - no transaction is active';
  it.each([
    // A refused INSERT or COMMIT is rolled back; a refused BEGIN opened nothing, so nothing is rolled back.
    ['the INSERT', { INSERT: NOT_NULL }, ['BEGIN', INSERT, 'ROLLBACK'], NOT_NULL],
    ['the COMMIT', { COMMIT: BUSY }, ['BEGIN', INSERT, 'COMMIT', 'ROLLBACK'], BUSY],
    ['the BEGIN', { BEGIN: BUSY }, ['BEGIN'], BUSY],
    ['the INSERT and the ROLLBACK', { INSERT: NOT_NULL, ROLLBACK: NO_TX }, ['BEGIN', INSERT, 'ROLLBACK'], NO_TX],
  ])('answers 0 when the service refuses %s', async (_case, refusals: Record<string, string>, sent, logged) => {
    sql.onExecute = (query) => {
      const refusal = refusals[query.split(' ')[0]];
      if (refusal) throw new InvokeError(refusal);
      return [1, 0];
    };
    const record = { id: 'W1', cid: 'C001', waiter_name: null };
    expect(await insertRow('restro_waiters', record)).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', ...sent]);
    expect(errors).toHaveBeenCalledWith({ err: 'Error in creating data', table: 'restro_waiters', cols: record, error: new InvokeError(logged) });
  });

  it('refuses a table without a definition before sending a statement', async () => {
    expect(await insertRow('restro_waiters; DROP TABLE x', { id: 'W1' })).toBe(0);
    expect(await insertRow('restro_waiters', 'not a record')).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'load sqlite:C001.db']);
  });

  it('sends nothing and logs nothing without a company', async () => {
    signInAs('');
    expect(await insertRow('restro_waiters', { id: 'W1' })).toBe(0);
    expect(sql.sent).toEqual([]);
    expect(errors).not.toHaveBeenCalled();
  });
});

describe('updateRows', () => {
  it('sets the values on the rows of the filter', async () => {
    sql.onExecute = () => [2, 0];
    expect(await updateRows('restro_waiters', { is_active: 'N', modify_on: 5, shown_as: 'x' }, { id: 'W1' })).toBe(2);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'UPDATE restro_waiters SET is_active = ?, modify_on = ? WHERE id = ?']);
    expect(sql.sent[1].args.values).toEqual(['N', 5, 'W1']);
  });

  it.each([
    ['an empty filter', { is_active: 'N' }, {}],
    ['a filter on a field that is no column', { is_active: 'N' }, { id: 'W1', waiter: 'x' }],
    ['no column to set', { shown_as: 'x' }, { id: 'W1' }],
  ])('sends nothing for %s', async (_case, values, filter) => {
    expect(await updateRows('restro_waiters', values, filter)).toBe(0);
    expect(sql.sent).toEqual([]);
    expect(errors).toHaveBeenCalledTimes(1);
  });
});

describe('upsertRow', () => {
  it('updates by id and inserts the whole record when no row matched', async () => {
    let matched = 0;
    sql.onExecute = (query) => (query.startsWith('UPDATE') ? [matched, 0] : [1, 7]);
    const record = { id: 'W1', cid: 'C001', waiter_name: 'ASHA', missing: undefined };
    expect(await upsertRow('restro_waiters', record)).toBe(1);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'UPDATE restro_waiters SET cid = ?, waiter_name = ? WHERE id = ?',
      'load sqlite:C001.db',
      'BEGIN',
      'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)',
      'COMMIT',
    ]);
    sql.sent.length = 0;
    matched = 1;
    expect(await upsertRow('restro_waiters', record)).toBe(1);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'UPDATE restro_waiters SET cid = ?, waiter_name = ? WHERE id = ?']);
  });
});

describe('the write queue', () => {
  it('never lets two writes overlap, whatever is awaited', async () => {
    sql.delay = 2;
    const db = await openCompanyDb();
    sql.sent.length = 0;
    const writes = [
      insertRow('restro_waiters', { id: 'W1', cid: 'C001', waiter_name: 'A' }),
      runSQL('UPDATE restro_waiters SET sl_no = sl_no + ? WHERE id = ?', [1, 'W1']),
      insertRow('restro_waiters', { id: 'W2', cid: 'C001', waiter_name: 'B' }),
      db!.execute('PRAGMA wal_checkpoint(TRUNCATE)'),
      execSql('DELETE FROM restro_waiters WHERE 0'),
    ];
    await Promise.all(writes);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db', 'BEGIN', 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)', 'COMMIT',
      'load sqlite:C001.db', 'UPDATE restro_waiters SET sl_no = sl_no + ? WHERE id = ?',
      'load sqlite:C001.db', 'BEGIN', 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)', 'COMMIT',
      'PRAGMA wal_checkpoint(TRUNCATE)',
      'load sqlite:C001.db', 'DELETE FROM restro_waiters WHERE 0',
    ]);
  });

  it('keeps going after a failed write', async () => {
    sql.onExecute = (query) => {
      if (query === 'BAD') throw new InvokeError('error returned from database: (code: 1) near "BAD": syntax error');
      return [1, 0];
    };
    const [bad, good] = await Promise.all([runSQL('BAD', [1]), execSql('DELETE FROM restro_waiters')]);
    expect([bad, good]).toEqual([0, 1]);
    expect(errors).toHaveBeenCalledWith(expect.objectContaining({ err: 'Error in runSQL', query: 'BAD', params: [1] }));
  });
});

describe('unitOfWork', () => {
  it('commits its writes as one transaction, inserts under savepoints, and holds other writes back', async () => {
    sql.delay = 1;
    const other = (async () => {
      await Promise.resolve();
      return insertRow('restro_waiters', { id: 'W9', cid: 'C001', waiter_name: 'Z' });
    })();
    const result = unitOfWork(async (tx) => {
      await tx.insertRow('restro_waiters', { id: 'W1', cid: 'C001', waiter_name: 'A', extra: 1 });
      await tx.updateRows('restro_waiters', { sl_no: 2 }, { id: 'W1' });
      return 'done';
    });
    await expect(result).resolves.toBe('done');
    await other;
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db', 'BEGIN',
      'SAVEPOINT pw_insert_1', 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)', 'RELEASE pw_insert_1',
      'UPDATE restro_waiters SET sl_no = ? WHERE id = ?',
      'COMMIT',
      'load sqlite:C001.db', 'BEGIN', 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)', 'COMMIT',
    ]);
  });

  it('rolls back whole when a statement fails, even one not awaited, and passes the error on', async () => {
    sql.onExecute = (query) => {
      if (query.includes('W3')) throw new InvokeError(NOT_NULL);
      return [1, 0];
    };
    await expect(
      unitOfWork(async (tx) => {
        await tx.runSQL("UPDATE restro_waiters SET sl_no = 1 WHERE id = 'W1'");
        void tx.runSQL("UPDATE restro_waiters SET sl_no = 1 WHERE id = 'W3'").catch(() => undefined);
      }),
    ).rejects.toThrow(NOT_NULL);
    expect(sql.lines().slice(-2)).toEqual(["UPDATE restro_waiters SET sl_no = 1 WHERE id = 'W3'", 'ROLLBACK']);

    sql.sent.length = 0;
    sql.onExecute = (query) => {
      if (query.startsWith('INSERT')) throw new InvokeError(NOT_NULL);
      return [1, 0];
    };
    let kept: unknown;
    await expect(
      unitOfWork(async (tx) => {
        kept = tx;
        await tx.insertRow('restro_waiters', { id: 'W1', cid: 'C001', waiter_name: null });
      }),
    ).rejects.toThrow(NOT_NULL);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db', 'BEGIN',
      'SAVEPOINT pw_insert_1', 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)',
      'ROLLBACK TO pw_insert_1', 'RELEASE pw_insert_1', 'ROLLBACK',
    ]);
    await expect((kept as { execSql(q: string): Promise<number> }).execSql('DELETE FROM restro_waiters')).rejects.toThrow(
      'the unit of work has already ended',
    );
  });

  it('rolls back when the COMMIT is refused, and passes that error on', async () => {
    const BUSY = 'error returned from database: (code: 5) database is locked';
    sql.onExecute = (query) => {
      if (query === 'COMMIT') throw new InvokeError(BUSY);
      return [1, 0];
    };
    await expect(unitOfWork((tx) => tx.execSql('DELETE FROM restro_waiters'))).rejects.toThrow(BUSY);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'BEGIN', 'DELETE FROM restro_waiters', 'COMMIT', 'ROLLBACK']);
  });

  it('fails without a company and sends nothing', async () => {
    signInAs('');
    await expect(unitOfWork(async () => 1)).rejects.toThrow('the company database is not open');
    expect(sql.sent).toEqual([]);
  });
});
