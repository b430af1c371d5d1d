// What the add-party dialog stores: the form checked and completed with its
// account group and state. The ledger's own id and stamps come from the
// ledger writer.
import { INDIAN_STATES, type AccountGroup, type IndianState } from '../../db/lists';
import { text } from '../../db/values';

/** The state a new party starts in ("ASSAM", code 18). */
export const DEFAULT_PARTY_STATE: Readonly<IndianState> = INDIAN_STATES[17]!;

/** Suppliers and customers are reached by phone, so they carry contact details. */
export const hasContactDetails = (group: Pick<AccountGroup, 'id'> | null | undefined): boolean => group?.id === 25 || group?.id === 26;

export type PartyForm = Record<string, unknown> & { ledger_name?: unknown; ledger_phone_no?: unknown };

export function partyToStore(
  form: PartyForm,
  group: Readonly<AccountGroup> | null | undefined,
  state: Readonly<IndianState> | null | undefined,
): { record: Record<string, unknown> } | { error: string } {
  if (!group) return { error: 'Ledger group is missing' };
  const name = text(form.ledger_name).trim();
  if (name === '') return { error: 'Party name cannot be empty' };
  if (hasContactDetails(group) && text(form.ledger_phone_no).trim() === '') return { error: 'Phone number cannot be empty' };
  return {
    record: {
      ...form,
      ledger_name: name.toUpperCase(),
      ledger_state: state?.stateName ?? '',
      ledger_state_code: state?.id ?? '',
      parent_id: group.parent_id,
      parent_group_name: '',
      group_id: group.id,
      group_name: group.group_name,
      nature: group.nature ?? '',
    },
  };
}
