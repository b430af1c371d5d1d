import { describe, expect, it } from 'vitest';
import { accountGroup, ACCOUNT_GROUPS, BLANK_LEDGER, BLANK_LEDGER_ENTRY, blankLedgerRow, INDIAN_STATES } from './lists';
import { tableDefinition } from './tables';

const columns = (table: string) => tableDefinition(table)!.columns.map((c) => c.name);

describe('built-in lists', () => {
  it('hold the 31 account groups, each parent one of them', () => {
    expect(ACCOUNT_GROUPS.map((g) => g.id)).toEqual(Array.from({ length: 31 }, (_, i) => i + 1));
    for (const g of ACCOUNT_GROUPS.slice(1)) expect(accountGroup(g.parent_id), g.group_name).toBeDefined();
    expect(accountGroup(28)).toEqual({ id: 28, parent_id: 7, group_name: 'BANK OCC A/C', nature: 'LIABILITY' });
  });

  it('offer the GST states in order, Gujarat included, without 25', () => {
    const codes = INDIAN_STATES.map((s) => s.id);
    expect(codes.length).toBe(39);
    expect(codes).toEqual([...codes].sort());
    expect(INDIAN_STATES.find((s) => s.id === '24')?.stateName).toBe('GUJARAT');
    expect(codes).not.toContain('25');
    expect(codes.slice(0, 2)).toEqual(['01', '02']);
  });
});

describe('blank ledger records', () => {
  it('start a ledger in group 1 with every column of the table', () => {
    expect(Object.keys(BLANK_LEDGER).sort()).toEqual(columns('app_ledger_master').sort());
    expect(Object.keys(BLANK_LEDGER).slice(0, 3)).toEqual(['id', 'cid', 'sl_no']);
    expect(BLANK_LEDGER).toMatchObject({ parent_id: 1, group_id: 1, group_name: 'PRIMARY', ledger_state_code: 1, crdr: 'Dr', is_active: 'Y', nature: '' });
  });

  it('start a posting with the table columns, cid second', () => {
    expect(Object.keys(BLANK_LEDGER_ENTRY).sort()).toEqual(columns('app_ledger_account').sort());
    expect(Object.keys(BLANK_LEDGER_ENTRY)[1]).toBe('cid');
    expect(BLANK_LEDGER_ENTRY).toMatchObject({ vch_type: '', vch_group_id: 0, crdr: 'Dr', is_active: 'Y' });
  });

  it('make the table-default row differ from the blank ledger where its defaults do', () => {
    expect(Object.keys(blankLedgerRow)).toEqual(columns('app_ledger_master'));
    expect(blankLedgerRow).toMatchObject({ parent_id: 0, group_id: 0, group_name: '', inventory_value: '', ledger_state_code: '', crdr: 'Dr', is_active: 'Y' });
  });

  it('cannot be changed in place', () => {
    expect(Object.isFrozen(BLANK_LEDGER) && Object.isFrozen(BLANK_LEDGER_ENTRY) && Object.isFrozen(blankLedgerRow)).toBe(true);
  });
});
