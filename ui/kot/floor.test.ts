import { describe, expect, it } from 'vitest';
import { financialYearOf } from '../db/formats';
import { isTakeAwayTableId, kotStatusName, tableStatusName, takeAwayTableId } from './codes';
import { cardState, tableTypes } from './dashboard';
import { sumKotLines } from './kots';
import { searchRows } from '../frame/grid/rowSearch';
import { nextMode } from './pages/DiningTablesPage';
import { tableToSave } from './pages/TableFormPage';
import { waiterToSave } from './pages/WaiterFormPage';
import { blankTable, blankWaiter } from './records';

describe('the floor codes', () => {
  it('names statuses, with UNKNOWN for a table status outside the list', () => {
    expect([0, 1, 2, 3, 4, -1, 'x'].map(tableStatusName)).toEqual(['EMPTY', 'OCCUPIED', 'INVOICED', 'RESERVED', 'UNKNOWN', 'UNKNOWN', 'UNKNOWN']);
    expect([0, 3, 5, 10].map(kotStatusName)).toEqual(['CREATED', 'SERVED', '', 'INVOICED']);
  });

  it.each([
    { id: '102C1', company: 'C1', counter: true },
    { id: '102C2', company: 'C1', counter: false },
    // Ids of the same length as the counter's are ordinary tables.
    { id: 'AbCdEfGhIjKlMnOpQrStUv', company: 'AbCdEfGhIjKlMnOpQrS', counter: false },
    { id: '102AbCdEfGhIjKlMnOpQrS', company: 'AbCdEfGhIjKlMnOpQrS', counter: true },
    { id: '102', company: '', counter: false },
  ])('knows the take-away counter by its whole id ($id)', ({ id, company, counter }) => {
    expect(isTakeAwayTableId(id, company)).toBe(counter);
  });

  it('makes the counter id from the company', () => expect(takeAwayTableId('C9')).toBe('102C9'));

  it.each([
    [new Date(2027, 2, 31, 23, 59, 59, 999), '2026-27'],
    [new Date(2027, 3, 1, 0, 0), '2027-28'],
    [new Date(2099, 11, 31), '2099-00'],
  ])('labels %s as financial year %s', (date, label) => expect(financialYearOf(date.getTime())).toBe(label));
});

describe('the dashboard cards', () => {
  it.each([
    { status: 2, curr_value: 4500, state: 'Billed' },
    { status: 2, curr_value: 0, state: 'Billed' },
    { status: 1, curr_value: 0, state: 'Live' },
    { status: 0, curr_value: 100, state: 'Live' },
    { status: 0, curr_value: 0, state: 'Available' },
  ])('shows status $status with $curr_value as $state', ({ status, curr_value, state }) => {
    expect(cardState({ status, curr_value })).toBe(state);
  });

  it('lists the types in the order of first appearance', () => {
    expect(tableTypes([{ table_type: 'HALL' }, { table_type: 'ROOF' }, { table_type: 'HALL' }, { table_type: '' }])).toEqual(['HALL', 'ROOF', '']);
  });
});

describe('lists and forms', () => {
  it('switches the table list back to the live tables when its mode is pressed again', () => {
    expect(nextMode('active', 'all')).toBe('all');
    expect(nextMode('all', 'all')).toBe('active');
    expect(nextMode('all', 'inactive')).toBe('inactive');
  });

  it('searches the listed fields case-insensitively, numbers as text', () => {
    const rows = [
      { n: 'Asha', c: 'W01', p: 98450 },
      { n: 'Ravi', c: '', p: null },
    ];
    expect(searchRows(rows, ['n', 'c', 'p'], 'w0')).toEqual([rows[0]]);
    expect(searchRows(rows, ['n', 'c', 'p'], '845')).toEqual([rows[0]]);
    expect(searchRows(rows, ['n'], '')).toEqual(rows);
  });

  it('saves names and types upper-case and refuses a blank name', () => {
    expect(tableToSave({ ...blankTable(), table_name: 't 1', table_type: 'garden' })).toMatchObject({ table_name: 'T 1', table_type: 'GARDEN' });
    expect(tableToSave({ ...blankTable(), table_name: '   ' })).toBeNull();
    expect(waiterToSave({ ...blankWaiter(), waiter_name: ' asha ', waiter_code: 'w1', contact_no: '+91 98 x' })).toMatchObject({
      waiter_name: ' ASHA ',
      waiter_code: 'W1',
      contact_no: '+91 98 x',
      status: 0,
    });
    expect(waiterToSave({ ...blankWaiter(), waiter_name: '' })).toBeNull();
  });

  it('totals lines into a copy of the header', () => {
    const header = { id: 'H', item_count: 3, total_qnty: 0, total_amount: 0 };
    expect(sumKotLines([{ qnty_billed: 2, amount: 400 }, { qnty_billed: '1', amount: null }], header)).toEqual({ ...header, total_qnty: 3, total_amount: 400 });
    expect(header.total_qnty).toBe(0);
  });
});
