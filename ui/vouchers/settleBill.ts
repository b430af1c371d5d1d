// Settling a sale's bill, as one unit of work: the new customer (when one is
// to be made), the invoice header with the amounts (numbered if it never was
// stored), its eight postings, and the two receipt vouchers with their four
// rows all commit together, or nothing does. A customer is looked up by
// phone again inside the unit, so a retry or a second press never makes a
// second ledger for the same phone.
//
//   settleBillIn(tx, header, customer)
//       customer: the new customer ledger to make (newCustomerLedger), or null; answers
//       the voucher as stored, its party the customer found or made
//   settleBill(context, header, customer)
//       the same in the voucher context's turn, the stored header then its master;
//       answers '' when stored, else why not (the context's message)

import { createLedgerIn, findLedgerByPhoneIn } from '../accounts/ledgers';
import type { LedgerRecord } from '../accounts/records';
import type { UnitOfWork, WriteResult } from '../db';
import { text, type VoucherMaster } from './records';
import { postSalesReceiptsIn } from './salesReceipts';
import { updateMasterIn, type VoucherAction } from './voucherActions';
import type { VoucherContext } from './voucherContext';

export const NOT_SETTLED = 'The bill was not settled.';

export async function settleBillIn(tx: UnitOfWork, header: VoucherMaster, customer: Record<string, unknown> | null): Promise<VoucherAction> {
  let party: LedgerRecord | undefined;
  let settled = header;
  const writes: WriteResult[] = [];
  if (customer) {
    party = (await findLedgerByPhoneIn(tx, text(customer.ledger_phone_no))) ?? undefined;
    if (!party) {
      const made = createLedgerIn(tx, customer);
      party = made.data as LedgerRecord;
      writes.push(made.written);
    }
    settled = { ...header, ledger_id: party.id };
  }
  const stored = await updateMasterIn(tx, settled);
  writes.push(...stored.writes, ...(await postSalesReceiptsIn(tx, stored.master, party)));
  return { ...stored, writes };
}

export async function settleBill(context: VoucherContext, header: VoucherMaster, customer: Record<string, unknown> | null): Promise<string> {
  const rows = await context.runAction('settling the bill', (tx) => settleBillIn(tx, header, customer));
  return rows > 0 ? '' : context.getState().error || NOT_SETTLED;
}
