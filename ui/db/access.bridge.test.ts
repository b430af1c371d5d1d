import { beforeEach, describe, expect, it, vi } from 'vitest';
import { QueryBuilder } from './queryBuilder';
import { execSql } from './statements';
import { signInAs } from './testSupport';
import { unitOfWork } from './writeQueue';
import { insertRow, updateRows, upsertRow } from './writers';
import { useQuietBridge } from '../testing/quietBridge';

vi.mock('./tables', async () => (await import('./testSupport')).fixtureTables());

useQuietBridge();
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
    const unit = unitOfWork(async (tx) => {
      await tx.insertRow('restro_waiters', { id: 'W1', cid: 'C1', waiter_name: 'A' });
      await tx.updateRows('restro_waiters', { sl_no: 9 }, { id: 'W0' });
      await tx.insertRow('restro_waiters', { id: 'W2', cid: 'C1', waiter_name: null });
    });
    const after = insertRow('restro_waiters', { id: 'W3', cid: 'C1', waiter_name: 'AFTER' });
    await expect(unit).rejects.toThrow('NOT NULL constraint failed: restro_waiters.waiter_name');
    expect(await after).toBe(1);
    expect(await waiters()).toEqual([
      { id: 'W0', waiter_name: 'KEPT', sl_no: 0 },
      { id: 'W3', waiter_name: 'AFTER', sl_no: null },
    ]);

    await expect(
      unitOfWork(async (tx) => {
        await tx.insertRow('restro_waiters', { id: 'W4', cid: 'C1', waiter_name: 'D' });
        return tx.updateRows('restro_waiters', { sl_no: 4 }, { id: 'W4' });
      }),
    ).resolves.toBe(1);
    expect(await new QueryBuilder().from('restro_waiters').where('id = ?', ['W4']).getRow()).toMatchObject({ sl_no: 4 });
  });
});
