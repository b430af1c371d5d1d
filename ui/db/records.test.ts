import { describe, expect, it, vi } from 'vitest';
import { blankRecord, pickColumns } from './records';
import { FIXTURE_WAITERS } from './testSupport';
import type { TableDefinition } from './tableDefinition';

vi.mock('./tables', async () => (await import('./testSupport')).fixtureTables());

const waiters = FIXTURE_WAITERS as unknown as TableDefinition;
const blank = { id: '', cid: '', waiter_name: '', sl_no: 0, rate: null, is_active: 'Y', modify_on: '0' };

describe('record helpers', () => {
  it('blankRecord takes defaults without their quotes, else a value by type, in column order', () => {
    expect(blankRecord(waiters)).toEqual(blank);
    expect(Object.keys(blankRecord('restro_waiters'))).toEqual(Object.keys(blank));
    expect(blankRecord('no_such_table')).toEqual({});
  });

  it('pickColumns keeps the column fields in the record order', () => {
    const picked = pickColumns({ is_active: 'N', item_name: 'x', id: 'W1' }, 'restro_waiters');
    expect(picked).toEqual({ is_active: 'N', id: 'W1' });
    expect(Object.keys(picked)).toEqual(['is_active', 'id']);
    for (const [record, definition] of [
      [undefined, waiters], [[1], waiters], ['x', waiters], [{ id: 1 }, undefined], [{ id: 1 }, { tableName: 't' }],
    ] as const)
      expect(pickColumns(record, definition as TableDefinition)).toEqual({});
  });
});
