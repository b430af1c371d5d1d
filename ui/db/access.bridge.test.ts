import { beforeEach, describe, expect, it, vi } from 'vitest';
import { QueryBuilder } from './queryBuilder';
import { execSql } from './statements';
import { signInAs } from './testSupport';
import { unitOfWork } from './unitOfWork';
import { insertRow, updateRows, upsertRow } from './writers';
import { sqlClose } from '../platform/sql';
import { useQuietBridge } from '../testing/quietBridge';

vi.mock('./tables', async () => (await import('./testSupport')).fixtureTables());

const bridge = useQuietBridge();
let company = 0;

const waiters = () => new QueryBuilder().select('id, waiter_name, sl_no').from('restro_waiters').orderBy('rowid').getRows();


beforeEach(async () => {
  signInAs(`C${++company}`);
  const created = await execSql(
    'CREATE TABLE restro_waiters (id TEXT NOT NULL, cid TEXT NOT NULL, waiter_name TEXT NOT NULL, sl_no INTEGER, ' +
      "rate REAL, is_active TEXT DEFAULT 'Y', modify_on INTEGER DEFAULT 0, PRIMARY KEY (id, cid))",
  );
  expect(created).toBe(0);
});

describe('the access layer on a real company file', () => {
  it('upserts an identical row as one matched row and inserts nothing', async () => {
    const row = { id: 'W1', cid: 'C1', waiter_name: 'ASHA', sl_no: 1 };
    expect(await insertRow('restro_waiters', row)).toBe(1);
    expect(await upsertRow('restro_waiters', row)).toBe(1);
    expect(await upsertRow('restro_waiters', { ...row, id: 'W2' })).toBe(1);
    expect(await waiters()).toEqual([
      { id: 'W1', waiter_name: 'ASHA', sl_no: 1 },
      { id: 'W2', waiter_name: 'ASHA', sl_no: 1 },
    ]);
    // Rows keep the order of the selected columns all the way from the service.
    expect(Object.keys((await waiters())![0])).toEqual(['id', 'waiter_name', 'sl_no']);
  });

  it('lands writes started without awaiting, in order', async () => {
    const started = [
      insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'A' }),
      insertRow('restro_waiters', { id: 'W2', cid: 'C1', waiter_name: 'B' }),
      updateRows('restro_waiters', { sl_no: 5 }, { id: 'W1' }),
      insertRow('restro_waiters', { id: 'W3', cid: 'C1', waiter_name: 'C' }),
    ];
    expect(await Promise.all(started)).toEqual([1, 1, 1, 1]);
    expect(await waiters()).toEqual([
      { id: 'W1', waiter_name: 'A', sl_no: 5 },
      { id: 'W2', waiter_name: 'B', sl_no: null },
      { id: 'W3', waiter_name: 'C', sl_no: null },
    ]);
  });

  it('rolls a refused INSERT back and answers 0, leaving the file usable', async () => {
    expect(await insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: null })).toBe(0);
    expect(await insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 1 })).toBe(1);
    expect(await new QueryBuilder().from('restro_waiters').get('W1')).toMatchObject({ waiter_name: '1.0', is_active: 'Y', modify_on: 0 });
  });

  it('leaves no trace of a unit of work whose third statement fails', async () => {
    await insertRow('restro_waiters', { id: 'W0', cid: 'C1', waiter_name: 'KEPT', sl_no: 0 });
    const unit = unitOfWork((tx) => {
      tx.insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'A' });
      tx.updateRows('restro_waiters', { sl_no: 9 }, { id: 'W0' });
      tx.insertRow('restro_waiters', { id: 'W2', cid: 'C1', waiter_name: null });
    });
    const after = insertRow('restro_waiters', { id: 'W3', cid: 'C1', waiter_name: 'AFTER' });
    await expect(unit).rejects.toThrow('statement 2: error returned from database: (code: 1299) NOT NULL constraint failed: restro_waiters.waiter_name');
    expect(await after).toBe(1);
    expect(await waiters()).toEqual([
      { id: 'W0', waiter_name: 'KEPT', sl_no: 0 },
      { id: 'W3', waiter_name: 'AFTER', sl_no: null },
    ]);

    const { written, back } = await unitOfWork((tx) => {
      tx.insertRow('restro_waiters', { id: 'W4', cid: 'C1', waiter_name: 'D' });
      const written = tx.updateRows('restro_waiters', { sl_no: 4 }, { id: 'W4' }, { mustChange: 'the new waiter' });
      const back = tx.readBack<{ sl_no: number }>('SELECT sl_no FROM restro_waiters WHERE id = ?', ['W4']);
      return { written, back };
    });
    expect([written.rowsAffected, back.rows]).toEqual([1, [{ sl_no: 4 }]]);
    expect(await new QueryBuilder().from('restro_waiters').where('id = ?', ['W4']).getRow()).toMatchObject({ sl_no: 4 });
    await expect(
      unitOfWork((tx) => tx.updateRows('restro_waiters', { sl_no: 5 }, { id: 'NONE' }, { mustChange: 'the waiter NONE' })),
    ).rejects.toThrow('the waiter NONE was not found');
  });

  it('runs two units started together one after the other, the second reading what the first wrote', async () => {
    const next = async (tx: Parameters<Parameters<typeof unitOfWork>[0]>[0], id: string) => {
      const [row] = await tx.select<{ top: number | null }>('SELECT max(sl_no) AS top FROM restro_waiters');
      // Time for the other unit to cut in, were it able to.
      await new Promise((r) => setTimeout(r, 30));
      tx.insertRow('restro_waiters', { id, cid: 'C1', waiter_name: id, sl_no: (row?.top ?? 0) + 1 });
    };
    await Promise.all([unitOfWork((tx) => next(tx, 'A')), unitOfWork((tx) => next(tx, 'B')), insertRow('restro_waiters', { id: 'C', cid: 'C1', waiter_name: 'C', sl_no: 10 })]);
    expect(await waiters()).toEqual([
      { id: 'A', waiter_name: 'A', sl_no: 1 },
      { id: 'B', waiter_name: 'B', sl_no: 2 },
      { id: 'C', waiter_name: 'C', sl_no: 10 },
    ]);
  });

  it('lets a read made while a unit is under way see only committed rows', async () => {
    await insertRow('restro_waiters', { id: 'W0', cid: 'C1', waiter_name: 'KEPT' });
    let seen: unknown;
    const reading = async () => {
      seen = (await waiters())?.map((w) => w.id);
    };
    await expect(
      unitOfWork(async (tx) => {
        tx.insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'A' });
        tx.updateRows('restro_waiters', { sl_no: 1 }, { id: 'W0' });
        await reading();
        tx.insertRow('restro_waiters', { id: 'W2', cid: 'C1', waiter_name: null });
      }),
    ).rejects.toThrow('NOT NULL');
    expect(seen).toEqual(['W0']);
    // While the batch itself runs on the host, a read sent right after it waits for its commit.
    const unit = unitOfWork((tx) => {
      for (let i = 1; i <= 200; ++i) tx.insertRow('restro_waiters', { id: `N${i}`, cid: 'C1', waiter_name: 'N' });
    });
    const counts: number[] = [];
    const poll = (async () => {
      for (let i = 0; i < 20; ++i) {
        counts.push((await waiters())!.length);
        await new Promise((r) => setTimeout(r, 1));
      }
    })();
    await Promise.all([unit, poll]);
    expect(counts.every((n) => n === 1 || n === 201)).toBe(true);
    expect((await waiters())!.length).toBe(201);
  });

  it('loads the file again when the service has closed it', async () => {
    expect(await insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'A' })).toBe(1);
    await sqlClose(`sqlite:C${company}.db`);
    const before = bridge.sent.length;
    expect(await updateRows('restro_waiters', { sl_no: 3 }, { id: 'W1' })).toBe(1);
    expect(bridge.sent.slice(before).map((c) => c.cmd)).toEqual(['plugin:sql|batch', 'plugin:sql|load', 'plugin:sql|batch']);
    expect(await waiters()).toEqual([{ id: 'W1', waiter_name: 'A', sl_no: 3 }]);
  });
});
