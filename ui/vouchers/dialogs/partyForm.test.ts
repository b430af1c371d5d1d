import { describe, expect, it } from 'vitest';
import { accountGroup, INDIAN_STATES } from '../../db/lists';
import { DEFAULT_PARTY_STATE, partyToStore } from './partyForm';

describe('the party the add-party dialog stores', () => {
  it('starts in ASSAM, code 18', () => {
    expect(DEFAULT_PARTY_STATE).toEqual({ id: '18', stateName: 'ASSAM' });
  });

  it.each([
    [undefined, { ledger_name: 'A', ledger_phone_no: '1' }, 'Ledger group is missing'],
    [26, { ledger_name: '   ', ledger_phone_no: '1' }, 'Party name cannot be empty'],
    [26, { ledger_name: 'A', ledger_phone_no: ' ' }, 'Phone number cannot be empty'],
    [25, { ledger_name: 'A', ledger_phone_no: '' }, 'Phone number cannot be empty'],
  ])('group %s refuses %o', (group, form, message) => {
    expect(partyToStore(form, group === undefined ? undefined : accountGroup(group), DEFAULT_PARTY_STATE)).toEqual({ error: message });
  });

  it('stores the name trimmed and in capitals with the group and state; other groups need no phone', () => {
    const kerala = INDIAN_STATES.find((s) => s.stateName === 'KERALA')!;
    expect(partyToStore({ ledger_name: '  ravi traders ', ledger_phone_no: '98' }, accountGroup(26), kerala)).toEqual({
      record: {
        ledger_name: 'RAVI TRADERS',
        ledger_phone_no: '98',
        ledger_state: 'KERALA',
        ledger_state_code: kerala.id,
        parent_id: 2,
        parent_group_name: '',
        group_id: 26,
        group_name: 'SUNDRY DEBTOR',
        nature: 'ASSET',
      },
    });
    expect(partyToStore({ ledger_name: 'rent' }, accountGroup(5), undefined)).toMatchObject({ record: { ledger_name: 'RENT', ledger_state: '', group_id: 5 } });
  });
});
