// Which fields the voucher setup form shows for a row, by its voucher group:
// sales (1) and purchase (3) choose their stock effect and ledgers,
// production (11) and consumption (12) only their stock effect; rows of any
// other group have no form. Every ledger a form shows is one the type's
// postings or settlements use, so a save must leave each of them naming a
// ledger of its list: an empty one (or one since deleted or deactivated)
// would make every settlement fail or post to no ledger.
import { text, type VoucherSetup } from '../records';
import { VoucherGroups } from '../../accounts/voucherTypes';
import type { SetupLedgerLists } from './setupRows';

export type LedgerColumn =
  | 'party_ledger_id'
  | 'ac_ledger_id'
  | 'gst_ledger_id'
  | 'vat_ledger_id'
  | 'service_ledger_id'
  | 'adjst_ledger_id'
  | 'roff_ledger_id'
  | 'cash_ledger_id'
  | 'bank_ledger_id'
  | 'ext_ledger_id';

export interface LedgerField {
  label: string;
  column: LedgerColumn;
  list: keyof SetupLedgerLists;
}

export interface SetupForm {
  /** The "Ledger" yes/no field. */
  ledgerFlag: boolean;
  ledgers: LedgerField[];
}

export const STOCK_OPTIONS = [
  { value: 'N', label: 'NO EFFECT' },
  { value: 'I', label: 'INWARD' },
  { value: 'O', label: 'OUTWARD' },
];

const field = (label: string, column: LedgerColumn, list: keyof SetupLedgerLists): LedgerField => ({ label, column, list });

const SALES: SetupForm = {
  ledgerFlag: true,
  ledgers: [
    field('Party Ledger', 'party_ledger_id', 'salesParties'),
    field('Account Ledger', 'ac_ledger_id', 'tradingAccounts'),
    field('GST Ledger', 'gst_ledger_id', 'dutiesAndTaxes'),
    field('VAT Ledger', 'vat_ledger_id', 'dutiesAndTaxes'),
    field('Service Ledger', 'service_ledger_id', 'dutiesAndTaxes'),
    field('Adjustment Ledger', 'adjst_ledger_id', 'expenses'),
    field('Round Off Ledger', 'roff_ledger_id', 'expenses'),
    field('Cash Ledger', 'cash_ledger_id', 'cashAndBank'),
    field('Bank Ledger', 'bank_ledger_id', 'cashAndBank'),
    field('Extra Charge Ledger', 'ext_ledger_id', 'expenses'),
  ],
};

const PURCHASE: SetupForm = {
  ledgerFlag: true,
  ledgers: [
    field('Party Ledger', 'party_ledger_id', 'purchaseParties'),
    field('Account Ledger', 'ac_ledger_id', 'purchaseAccounts'),
    field('GST Ledger', 'gst_ledger_id', 'dutiesAndTaxes'),
    field('VAT Ledger', 'vat_ledger_id', 'dutiesAndTaxes'),
    field('Adjustment Ledger', 'adjst_ledger_id', 'expenses'),
    field('Round Off Ledger', 'roff_ledger_id', 'expenses'),
    field('Extra Charge Ledger', 'ext_ledger_id', 'expenses'),
  ],
};

const STOCK_ONLY: SetupForm = { ledgerFlag: false, ledgers: [] };

/** The form of a setup row's group, or null for a group without one. */
export function setupFormOf(row: Pick<VoucherSetup, 'pid'>): SetupForm | null {
  switch (Number(row.pid)) {
    case VoucherGroups.SALES:
      return SALES;
    case VoucherGroups.PURCHASE:
      return PURCHASE;
    case VoucherGroups.PRODUCTION:
    case VoucherGroups.CONSUMPTION:
      return STOCK_ONLY;
    default:
      return null;
  }
}

/** A row as the form starts on it: an empty stock effect or ledger flag shows, and is saved, as "N". */
export function formOf(row: VoucherSetup): VoucherSetup {
  return { ...row, stock: row.stock || 'N', ledger: row.ledger || 'N' };
}

/** `label` cannot be saved empty. */
export const emptyLedgerText = (label: string): string => `${label} cannot be empty`;

/**
 * The first ledger field of the form that names no ledger of its list, as a
 * message naming the field; '' when every one does.
 */
export function setupLedgerProblem(form: SetupForm, record: VoucherSetup, lists: SetupLedgerLists): string {
  for (const { label, column, list } of form.ledgers) {
    const id = text(record[column]);
    if (id === '' || !lists[list].some((l) => l.id === id)) return emptyLedgerText(label);
  }
  return '';
}
