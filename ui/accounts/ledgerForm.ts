// The ledger master form's rules: which groups carry contact details, the
// checks a save makes, the fields it writes, and the save itself.
//
//   ledgerToSave(record, group, state)   the record as stored, or the message that refuses it
//   storeLedger(id, record)             inserts (id of one character) or updates the ledger of
//                                        `id`; answers the form's message
//   saveLedgerForm(id, record, group, state)
//       the two above: a refused save writes nothing
//   readLedgerForm(id)                   the stored ledger with its group and state found again
import { ACCOUNT_GROUPS, AccountGroupIds, BLANK_LEDGER, INDIAN_STATES, type AccountGroup, type IndianState } from '../db/lists';
import { getLedger, insertLedger, updateLedger } from './ledgers';
import { text, type LedgerRecord } from './records';

export const LedgerFormMessages = {
  NO_GROUP: 'Please select a ledger group',
  NO_NAME: 'Please enter a ledger name',
  NO_PHONE: 'Phone number cannot be empty',
  SAVING: 'Please wait while saving.',
  SAVED: 'Data updated successfully',
  FAILED: 'Failed to save',
  UNREADABLE: 'Could not read the ledger.',
} as const;

export interface FormMessage {
  error: boolean;
  text: string;
}

export const NO_MESSAGE: FormMessage = Object.freeze({ error: false, text: '' });

/** The starting state: ASSAM, code "18". */
export const DEFAULT_STATE: Readonly<IndianState> = INDIAN_STATES.find((s) => s.id === '18') ?? INDIAN_STATES[0];

const PRIMARY_GROUP = 1;

/** Suppliers and customers: only they show and keep contact details. */
export function isPartyGroup(groupId: number | undefined): boolean {
  return groupId === AccountGroupIds.SUNDRY_CREDITOR || groupId === AccountGroupIds.SUNDRY_DEBTOR;
}

export function blankLedger(): LedgerRecord {
  return { ...BLANK_LEDGER } as LedgerRecord;
}

export function groupOf(id: unknown): Readonly<AccountGroup> | undefined {
  return ACCOUNT_GROUPS.find((g) => g.id === Number(id));
}

export function stateNamed(name: unknown): Readonly<IndianState> | undefined {
  return INDIAN_STATES.find((s) => s.stateName === text(name));
}

export type LedgerToSave = { record: LedgerRecord; message?: undefined } | { record?: undefined; message: string };

export function ledgerToSave(record: LedgerRecord, group: Readonly<AccountGroup> | undefined, state: Readonly<IndianState>): LedgerToSave {
  if (!group || group.id === PRIMARY_GROUP) return { message: LedgerFormMessages.NO_GROUP };
  // Blanks alone are no name; a name's own trailing blank is kept.
  if (text(record.ledger_name).trim() === '') return { message: LedgerFormMessages.NO_NAME };
  const stored: LedgerRecord = {
    ...record,
    ledger_name: text(record.ledger_name).toUpperCase(),
    parent_id: group.parent_id,
    parent_group_name: '',
    group_id: group.id,
    group_name: group.group_name,
  };
  if (isPartyGroup(group.id)) {
    stored.ledger_state = state.stateName;
    stored.ledger_state_code = state.id;
    if (text(stored.ledger_phone_no) === '') return { message: LedgerFormMessages.NO_PHONE };
  }
  return { record: stored };
}

export const isNewLedgerId = (id: string): boolean => id.length <= 1;

/** Inserts (id of one character) or updates the checked record; answers the form's message. */
export async function storeLedger(id: string, stored: LedgerRecord): Promise<FormMessage> {
  const written = isNewLedgerId(id) ? await insertLedger(stored) : await updateLedger(id, stored);
  return written > 0 ? { error: false, text: LedgerFormMessages.SAVED } : { error: true, text: LedgerFormMessages.FAILED };
}

export async function saveLedgerForm(
  id: string,
  record: LedgerRecord,
  group: Readonly<AccountGroup> | undefined,
  state: Readonly<IndianState>,
): Promise<FormMessage> {
  const checked = ledgerToSave(record, group, state);
  return checked.record ? storeLedger(id, checked.record) : { error: true, text: checked.message };
}

export interface LoadedLedger {
  record: LedgerRecord;
  group: Readonly<AccountGroup> | undefined;
  state: Readonly<IndianState>;
}

/** The stored ledger, or null when there is none; a failed read throws. */
export async function readLedgerForm(id: string): Promise<LoadedLedger | null> {
  const row = await getLedger(id);
  if (!row) return null;
  return { record: row, group: groupOf(row.group_id), state: stateNamed(row.ledger_state) ?? DEFAULT_STATE };
}
