import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { InvokeError, setTransport } from '../platform/invoke';
import { closeCompanyDatabases } from './connection';
import { openCompanyDb } from './database';
import { QueryBuilder } from './queryBuilder';
import { execSql, runSQL } from './statements';
import { RecordingSql, signInAs } from './testSupport';
import { unitOfWork, type WriteResult } from './unitOfWork';
import { insertRow, updateRows, upsertRow } from './writers';

vi.mock('./tables', async () => (await import('./testSupport')).fixtureTables());

const NOT_NULL = 'error returned from database: (code: 1299) NOT NULL constraint failed: restro_waiters.waiter_name';
const INSERT = 'INSERT INTO restro_waiters (id, cid, waiter_name) VALUES (?, ?, ?)';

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

  it('loads each company file once, and again after a refused load', async () => {
    sql.rejectLoad = true;
    expect(await openCompanyDb()).toBeNull();
    sql.rejectLoad = false;
    await execSql('DELETE FROM restro_waiters');
    await new QueryBuilder().from('restro_waiters').getRows();
    await updateRows('restro_waiters', { sl_no: 1 }, { id: 'W1' });
    signInAs('C002');
    await execSql('DELETE FROM restro_waiters');
    await closeCompanyDatabases();
    await execSql('DELETE FROM restro_waiters');
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'load sqlite:C001.db',
      'DELETE FROM restro_waiters',
      'select: SELECT * FROM restro_waiters',
      'batch: UPDATE restro_waiters SET sl_no = ? WHERE id = ?',
      'load sqlite:C002.db',
      'DELETE FROM restro_waiters',
      'close',
      'load sqlite:C002.db',
      'DELETE FROM restro_waiters',
    ]);
  });

  it('loads the file again and sends the statement once more when the service has closed it', async () => {
    await execSql('DELETE FROM restro_waiters');
    let closed = true;
    sql.onExecute = () => {
      if (!closed) return [3, 0];
      closed = false;
      throw new InvokeError('database sqlite:C001.db not loaded');
    };
    expect(await runSQL('UPDATE restro_waiters SET sl_no = 1')).toBe(3);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'DELETE FROM restro_waiters',
      'UPDATE restro_waiters SET sl_no = 1',
      'load sqlite:C001.db',
      'UPDATE restro_waiters SET sl_no = 1',
    ]);
    // Any other refusal is not retried.
    sql.sent.length = 0;
    sql.onExecute = () => {
      throw new InvokeError('database sqlite:C009.db not loaded');
    };
    expect(await execSql('DELETE FROM restro_waiters')).toBe(0);
    expect(sql.lines()).toEqual(['DELETE FROM restro_waiters']);
  });
});

describe('insertRow', () => {
  it('sends only the load for an empty record', async () => {
    expect(await insertRow('restro_waiters', {})).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db']);
  });

  it('sends the INSERT of the known columns as one call of its own', async () => {
    const record = { id: 'W1', cid: 'C001', waiter_name: 'ASHA', kot_count: 3 };
    expect(await insertRow('restro_waiters', record)).toBe(1);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', `batch: ${INSERT}`]);
    expect(sql.sent[1].args.statements).toEqual([{ query: INSERT, values: ['W1', 'C001', 'ASHA'] }]);
  });

  it('answers 0 and logs when the service refuses the INSERT', async () => {
    sql.onExecute = () => {
      throw new InvokeError(NOT_NULL);
    };
    const record = { id: 'W1', cid: 'C001', waiter_name: null };
    expect(await insertRow('restro_waiters', record)).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', `batch: ${INSERT}`]);
    expect(errors).toHaveBeenCalledWith({ err: 'Error in creating data', table: 'restro_waiters', cols: record, error: new InvokeError(`statement 0: ${NOT_NULL}`) });
  });

  it('refuses a table without a definition before sending a statement', async () => {
    expect(await insertRow('restro_waiters; DROP TABLE x', { id: 'W1' })).toBe(0);
    expect(await insertRow('restro_waiters', 'not a record')).toBe(0);
    expect(sql.lines()).toEqual(['load sqlite:C001.db']);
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
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'batch: UPDATE restro_waiters SET is_active = ?, modify_on = ? WHERE id = ?']);
    expect(sql.sent[1].args.statements).toEqual([{ query: 'UPDATE restro_waiters SET is_active = ?, modify_on = ? WHERE id = ?', values: ['N', 5, 'W1'] }]);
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
  const UPSERT = [
    'batch: UPDATE restro_waiters SET cid = ?, waiter_name = ? WHERE id = ?',
    'INSERT INTO restro_waiters (id, cid, waiter_name) SELECT ?, ?, ? WHERE changes() = 0',
  ].join(' ; ');

  it('updates by id and inserts the whole record when no row matched, in one call', async () => {
    let matched = 0;
    sql.onExecute = (query) => (query.startsWith('UPDATE') ? [matched, 0] : [matched > 0 ? 0 : 1, 7]);
    const record = { id: 'W1', cid: 'C001', waiter_name: 'ASHA', missing: undefined };
    expect(await upsertRow('restro_waiters', record)).toBe(1);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', UPSERT]);
    expect((sql.sent[1].args.statements as { values: unknown[] }[]).map((s) => s.values)).toEqual([
      ['C001', 'ASHA', 'W1'],
      ['W1', 'C001', 'ASHA'],
    ]);
    sql.sent.length = 0;
    matched = 2;
    expect(await upsertRow('restro_waiters', record)).toBe(2);
    expect(sql.lines()).toEqual([UPSERT]);
  });

  it('inserts a record that holds nothing but its id', async () => {
    expect(await upsertRow('restro_waiters', { id: 'W1' })).toBe(1);
    expect(sql.lines()).toEqual(['load sqlite:C001.db', 'batch: INSERT INTO restro_waiters (id) VALUES (?)']);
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
      `batch: ${INSERT}`,
      'UPDATE restro_waiters SET sl_no = sl_no + ? WHERE id = ?',
      `batch: ${INSERT}`,
      'PRAGMA wal_checkpoint(TRUNCATE)',
      'DELETE FROM restro_waiters WHERE 0',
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
  it('reads first, sends all its writes as one call, and holds other writes back', async () => {
    sql.delay = 1;
    sql.onSelect = () => [{ n: 4 }];
    sql.onExecute = (query) => (query.startsWith('INSERT') ? [1, 11] : [2, 11]);
    const other = (async () => {
      await Promise.resolve();
      return insertRow('restro_waiters', { id: 'W9', cid: 'C001', waiter_name: 'Z' });
    })();
    let early: WriteResult | null = null;
    const result = unitOfWork(async (tx) => {
      const [{ n }] = await tx.select<{ n: number }>('SELECT count(*) AS n FROM restro_waiters');
      const inserted = tx.insertRow('restro_waiters', { id: 'W1', cid: 'C001', waiter_name: 'A', extra: 1 }, { mustChange: 'the new waiter' });
      early = inserted;
      const updated = tx.updateRows('restro_waiters', { sl_no: n }, { id: 'W1' });
      const back = tx.readBack<{ sl_no: number }>('SELECT sl_no FROM restro_waiters WHERE id = ?', ['W1']);
      return { inserted, updated, back };
    });
    const { inserted, updated, back } = await result;
    await other;
    expect([inserted.rowsAffected, inserted.lastInsertId, updated.rowsAffected, back.rows]).toEqual([1, 11, 2, [{ n: 4 }]]);
    expect(early).toBe(inserted);
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'select: SELECT count(*) AS n FROM restro_waiters',
      `batch: ${INSERT} [must change] ; UPDATE restro_waiters SET sl_no = ? WHERE id = ? ; SELECT sl_no FROM restro_waiters WHERE id = ? [rows]`,
      `batch: ${INSERT}`,
    ]);
    expect(sql.sent[2].args.statements).toMatchObject([{ values: ['W1', 'C001', 'A'] }, { values: [4, 'W1'] }, { values: ['W1'] }]);
  });

  it('inserts computed columns as expressions run in the transaction, and refuses one that is not a column', async () => {
    await unitOfWork((tx) => {
      tx.insertRow(
        'restro_waiters',
        { id: 'W1', cid: 'C001', sl_no: 99, waiter_name: 'A' },
        { computed: { sl_no: { sql: 'SELECT max(sl_no) + ? FROM restro_waiters WHERE cid = ?', params: [1, 'C001'] } } },
      );
    });
    expect(sql.sent[1].args.statements).toEqual([
      {
        query: 'INSERT INTO restro_waiters (id, cid, waiter_name, sl_no) VALUES (?, ?, ?, (SELECT max(sl_no) + ? FROM restro_waiters WHERE cid = ?))',
        values: ['W1', 'C001', 'A', 1, 'C001'],
      },
    ]);
    await expect(
      unitOfWork((tx) => {
        tx.insertRow('restro_waiters', { id: 'W2' }, { computed: { 'sl_no) VALUES (1); --': { sql: '1', params: [] } } });
      }),
    ).rejects.toThrow('Unknown computed column in INSERT: sl_no) VALUES (1); --');
    expect(sql.sent).toHaveLength(2);
  });

  it('answers what work answered and sends nothing when nothing was queued', async () => {
    await expect(unitOfWork(() => 'nothing')).resolves.toBe('nothing');
    expect(sql.lines()).toEqual(['load sqlite:C001.db']);
  });

  it.each([
    {
      name: 'a statement fails',
      refuse: (q: string) => q.includes('W3'),
      message: `statement 1: ${NOT_NULL}`,
    },
    {
      name: 'a must-change statement changes no row, named by its step',
      refuse: () => false,
      changed: 0,
      message: 'the waiter W3 was not found',
    },
  ])('rejects whole when $name', async ({ refuse, changed, message }) => {
    sql.onExecute = (query) => {
      if (refuse(query)) throw new InvokeError(NOT_NULL);
      return [query.includes('W3') ? (changed ?? 1) : 1, 0];
    };
    let handle: WriteResult | null = null;
    await expect(
      unitOfWork((tx) => {
        handle = tx.runSQL("UPDATE restro_waiters SET sl_no = 1 WHERE id = 'W1'");
        tx.runSQL("UPDATE restro_waiters SET sl_no = 1 WHERE id = 'W3'", [], { mustChange: 'the waiter W3' });
      }),
    ).rejects.toThrow(message);
    // One call, whose transaction the service rolled back; no handle has a result.
    expect(sql.lines()).toHaveLength(2);
    expect(() => handle!.rowsAffected).toThrow('only after the unit has committed');
  });

  it('sends nothing when work throws, or a write was refused even if work caught it', async () => {
    await expect(
      unitOfWork((tx) => {
        tx.execSql('DELETE FROM restro_waiters');
        throw new Error('changed my mind');
      }),
    ).rejects.toThrow('changed my mind');
    await expect(
      unitOfWork((tx) => {
        tx.execSql('DELETE FROM restro_waiters');
        try {
          tx.insertRow('restro_waiters', {});
        } catch {
          // carried on regardless
        }
      }),
    ).rejects.toThrow('Invalid data for INSERT query');
    expect(sql.lines()).toEqual(['load sqlite:C001.db']);
  });

  it('upserts by a read of the id, and refuses work on a unit that has ended', async () => {
    let exists = false;
    sql.onSelect = () => (exists ? [{ found: 1 }] : []);
    const run = () =>
      unitOfWork(async (tx) => {
        await tx.upsertRow('restro_waiters', { id: 'W1', cid: 'C001', waiter_name: 'A' });
        return tx;
      });
    await run();
    exists = true;
    const ended = await run();
    expect(sql.lines()).toEqual([
      'load sqlite:C001.db',
      'select: SELECT 1 AS found FROM restro_waiters WHERE id = ? LIMIT 1',
      `batch: ${INSERT}`,
      'select: SELECT 1 AS found FROM restro_waiters WHERE id = ? LIMIT 1',
      'batch: UPDATE restro_waiters SET cid = ?, waiter_name = ? WHERE id = ?',
    ]);
    expect(() => ended.execSql('DELETE FROM restro_waiters')).toThrow('the unit of work has already ended');
    await expect(ended.select('SELECT 1')).rejects.toThrow('the unit of work has already ended');
  });

  it('fails without a company and sends nothing', async () => {
    signInAs('');
    await expect(unitOfWork(async () => 1)).rejects.toThrow('the company database is not open');
    expect(sql.sent).toEqual([]);
  });
});
