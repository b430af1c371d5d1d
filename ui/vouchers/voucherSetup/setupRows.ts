// The voucher setup page's reads and its one write. Setup rows are seeded
// per company and only ever changed in place here: a save writes every
// field of the form to the row of its id, nothing else.
//
//   listVoucherSetups()        every setup row, all columns, by type code; [] on a failure
//   saveVoucherSetup(record)   the record's fields (its id as the condition) to that row;
//                              answers the rows written, 0 when none was (or on a failure, logged)
//   setupLedgerLists(ledgers)  the active ledgers split into the form's seven lists
import type { LedgerBalanceRow } from '../../accounts/records';
import { QueryBuilder, TableNames, updateRows } from '../../db';
import { AccountGroupIds as G } from '../../db/lists';
import { num, text, type VoucherSetup } from '../records';

export async function listVoucherSetups(): Promise<VoucherSetup[]> {
  return (await new QueryBuilder().from(TableNames.APP_VOUCHER_SETUP).orderBy('sl_no ASC').getRows<VoucherSetup>()) ?? [];
}

export function saveVoucherSetup(record: Partial<VoucherSetup>): Promise<number> {
  const { id, ...fields } = record;
  return updateRows(TableNames.APP_VOUCHER_SETUP, fields, { id: text(id) });
}

/** The seven lists the ledger drop-downs offer, by account group. */
export interface SetupLedgerLists {
  salesParties: LedgerBalanceRow[];
  purchaseParties: LedgerBalanceRow[];
  tradingAccounts: LedgerBalanceRow[];
  purchaseAccounts: LedgerBalanceRow[];
  dutiesAndTaxes: LedgerBalanceRow[];
  expenses: LedgerBalanceRow[];
  cashAndBank: LedgerBalanceRow[];
}

const LIST_GROUPS: Record<keyof SetupLedgerLists, readonly number[]> = {
  salesParties: [G.SUNDRY_DEBTOR],
  purchaseParties: [G.SUNDRY_CREDITOR],
  tradingAccounts: [G.SALES_AC, G.PURCHASE_AC],
  purchaseAccounts: [G.PURCHASE_AC],
  dutiesAndTaxes: [G.DUTIES_AND_TAXES],
  expenses: [G.DIRECT_EXPENSES, G.INDIRECT_EXPENSES],
  cashAndBank: [G.CASH_IN_HAND, G.BANK_AC],
};

export function setupLedgerLists(ledgers: readonly LedgerBalanceRow[]): SetupLedgerLists {
  const lists = {} as SetupLedgerLists;
  for (const [list, groups] of Object.entries(LIST_GROUPS) as [keyof SetupLedgerLists, readonly number[]][])
    lists[list] = ledgers.filter((l) => groups.includes(num(l.group_id)));
  return lists;
}
