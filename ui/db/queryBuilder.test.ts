import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { InvokeError, setTransport } from '../platform/invoke';
import { QueryBuilder } from './queryBuilder';
import { RecordingSql, signInAs } from './testSupport';

const q = () => new QueryBuilder();

describe('QueryBuilder texts', () => {
  it.each([
    [q().from('restro_kot_master').where('fyear = ? ', ['2024-25']).orderBy('kot_sl_no DESC').limit(1),
      'SELECT * FROM restro_kot_master WHERE fyear = ?  ORDER BY kot_sl_no DESC LIMIT 1', ['2024-25']],
    [q().select(['k.id', 'sum(i.qty) AS qty']).from('restro_kot_master k')
      .innerJoin('restro_kot_items i', 'i.kot_id = k.id').leftJoin('restro_tables t', 't.id = k.table_id')
      .rightJoin('restro_waiters w', 'w.id = k.waiter_id')
      .where('k.cid = ?', ['C1']).groupBy(['k.id', 'k.fyear']).orderBy(['k.id', 'qty DESC']).limit(0).offset(20),
      'SELECT k.id, sum(i.qty) AS qty FROM restro_kot_master k INNER JOIN restro_kot_items i ON i.kot_id = k.id ' +
      'LEFT JOIN restro_tables t ON t.id = k.table_id RIGHT JOIN restro_waiters w ON w.id = k.waiter_id ' +
      'WHERE k.cid = ? GROUP BY k.id, k.fyear ORDER BY k.id, qty DESC LIMIT 0 OFFSET 20', ['C1']],
    [q().from('t').where('a = ?', [1]).where(' b = ? ', [2]), 'SELECT * FROM t WHERE  b = ? ', [2]],
    [q().select('id, name').from('view_ledgers').groupBy('id'), 'SELECT id, name FROM view_ledgers GROUP BY id', []],
  ])('builds %#', (builder, query, params) => {
    expect(builder.buildQuery()).toEqual({ query, params });
  });

  it.each([
    [() => q().select(''), 'Columns must be a non-empty string or array'],
    [() => q().select([]), 'Columns must be a non-empty string or array'],
    [() => q().from('  '), 'Table name must be a non-empty string'],
    [() => q().from(7 as unknown as string), 'Table name must be a non-empty string'],
    [() => q().innerJoin('', 'a = b'), 'Join table must be a non-empty string'],
    [() => q().leftJoin('t', ' '), 'Join condition must be a non-empty string'],
    [() => q().where(''), 'Where clause must be a non-empty string'],
    [() => q().where('a = ?', 'x' as unknown as []), 'Params must be an array'],
    [() => q().groupBy([]), 'Group By columns must be a non-empty string or array'],
    [() => q().orderBy(''), 'Order By clauses must be a non-empty string or array'],
    [() => q().limit(-1), 'Limit must be a non-negative integer'],
    [() => q().limit(1.5), 'Limit must be a non-negative integer'],
    [() => q().offset(-2), 'Offset must be a non-negative integer'],
    [() => q().buildQuery(), 'Table name is required'],
    [() => q().from('t').offset(10).buildQuery(), 'OFFSET requires LIMIT to be set'],
  ])('fails %#', (make, message) => {
    expect(make).toThrow(message);
  });
});

describe('QueryBuilder reads', () => {
  let sql: RecordingSql;
  beforeEach(() => {
    signInAs('C1');
    sql = new RecordingSql();
    setTransport(sql);
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });
  afterEach(() => vi.restoreAllMocks());

  it('get reads by id alone, ignoring every other setting', async () => {
    sql.onSelect = () => [{ id: 'K1' }];
    const row = await q().select('x').from('restro_kot_master').where('fyear = ?', ['y']).orderBy('x').limit(3).get('K1');
    expect(row).toEqual({ id: 'K1' });
    expect(sql.sent[1].args).toEqual({ db: 'sqlite:C1.db', query: 'SELECT * FROM restro_kot_master WHERE id = ? ', values: ['K1'] });
    sql.onSelect = () => [];
    expect(await q().from('t').get('none')).toBeNull();
    await expect(q().get('K1')).rejects.toThrow('Table name is required');
  });

  it('getRows answers no list on a failure, getRow passes it on', async () => {
    sql.onSelect = () => {
      throw new InvokeError('error returned from database: (code: 1) no such table: view_none');
    };
    expect(await q().from('view_none').getRows()).toBeUndefined();
    await expect(q().from('view_none').getRow()).rejects.toThrow('no such table: view_none');
    sql.onSelect = () => [];
    expect(await q().from('t').getRows()).toEqual([]);
    expect(await q().from('t').getRow()).toBeNull();
    signInAs('');
    expect(await q().from('t').getRows()).toBeUndefined();
    await expect(q().from('t').getRow()).rejects.toThrow('the company database is not open');
  });
});
