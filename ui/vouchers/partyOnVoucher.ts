// A party added from a voucher page, as ONE unit of work: the new ledger and
// the voucher's header taking it as its party (stored and posted again) commit
// together or not at all, so a failed header write never leaves a ledger the
// voucher does not name, and a failed ledger insert never changes the voucher.
//
//   addPartyIn(tx, header, ledger)        queues the ledger (a new id and stamps) and the header
//                                         with that party; answers the stored voucher and the ledger
//   addPartyToVoucher(context, ledger)    the same in the voucher context's turn, on its header;
//                                         answers '' when stored, else why not (the context's message)
import { createLedgerIn } from '../accounts/ledgers';
import type { LedgerRecord } from '../accounts/records';
import type { UnitOfWork } from '../db';
import { withCustomer } from './headerEdits';
import type { VoucherMaster } from './records';
import { updateMasterIn, type VoucherAction } from './voucherActions';
import type { VoucherContext } from './voucherContext';

export const PARTY_NOT_SAVED = 'Failed to save';

export async function addPartyIn(tx: UnitOfWork, header: VoucherMaster, ledger: Partial<LedgerRecord>): Promise<VoucherAction & { ledger: LedgerRecord }> {
  const made = createLedgerIn(tx, ledger);
  const party = made.data as LedgerRecord;
  const stored = await updateMasterIn(tx, withCustomer(header, party));
  return { ...stored, writes: [made.written, ...stored.writes], ledger: party };
}

export async function addPartyToVoucher(context: VoucherContext, ledger: Partial<LedgerRecord>): Promise<string> {
  const rows = await context.runAction('adding a party', (tx) => addPartyIn(tx, context.getState().master, ledger));
  return rows > 0 ? '' : context.getState().error || PARTY_NOT_SAVED;
}
