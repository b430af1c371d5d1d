// The four account-voucher forms side by side: what each calls its sides,
// which ledgers each side offers, its type list, options and labels.
import { AccountGroupIds } from '../db/lists';
import { AcVoucherTypeCodes, PAYMENT_MODES, REF_TYPES, transactionTypesOf, typeSideOf, type TransactionType, type VoucherSide } from './acVoucherTypes';
import { listCashBankLedgers, listLedgers } from './ledgers';
import type { LedgerChoice } from './records';

export interface AcVoucherFormKind {
  page: string;
  code: number;
  /** The page title from the loaded type's name ('' while none is loaded). */
  title: (typeName: string) => string;
  typeLabel: string;
  typePlaceholder: string;
  /** The starting transaction type; none keeps the context's own (5 "EXPENSE"). */
  startType?: TransactionType;
  drLabel: string;
  crLabel: string;
  refTypes: readonly string[];
  modes: readonly string[];
  descriptionLabel: string;
  saveLabel: string;
  colour: 'emerald' | 'blue';
  /** The ledgers offered on the side the transaction type does not choose. */
  otherSideLedgers: () => Promise<LedgerChoice[]>;
}

// Cash, bank and the ledgers that stand for them are never credited by a journal.
const NOT_IN_JOURNAL_CREDIT: readonly number[] = [1, AccountGroupIds.BANK_AC, 14, AccountGroupIds.CASH_IN_HAND, AccountGroupIds.STOCK_IN_HAND, 28];

export async function journalCreditLedgers(): Promise<LedgerChoice[]> {
  return (await listLedgers()).filter((l) => !NOT_IN_JOURNAL_CREDIT.includes(Number(l.group_id)));
}

const named = (fallback: string) => (typeName: string) => typeName || fallback;

export const PAYMENT_FORM: AcVoucherFormKind = {
  page: 'PaymentFormPage',
  code: AcVoucherTypeCodes.PAYMENT,
  title: named('PAYMENT'),
  typeLabel: 'Payment Type',
  typePlaceholder: 'Select Payment Type',
  startType: { typeId: 5, typeName: 'EXPENSE' },
  drLabel: 'Paid to',
  crLabel: 'Paid By',
  refTypes: REF_TYPES,
  modes: PAYMENT_MODES,
  descriptionLabel: 'Description of Payment',
  saveLabel: 'SAVE PAYMENT',
  colour: 'emerald',
  otherSideLedgers: listCashBankLedgers,
};

export const RECEIPT_FORM: AcVoucherFormKind = {
  page: 'ReceiptFormPage',
  code: AcVoucherTypeCodes.RECEIPT,
  title: named('RECEIPT'),
  typeLabel: 'Receipt Type',
  typePlaceholder: 'Select Receipt Type',
  startType: { typeId: 26, typeName: 'FROM CUSTOMER' },
  drLabel: 'Deposited to',
  crLabel: 'Received From',
  refTypes: REF_TYPES,
  modes: PAYMENT_MODES,
  descriptionLabel: 'Description of Receipt',
  saveLabel: 'SAVE RECEIPT',
  colour: 'blue',
  otherSideLedgers: listCashBankLedgers,
};

export const CONTRA_FORM: AcVoucherFormKind = {
  page: 'ContraFormPage',
  code: AcVoucherTypeCodes.CONTRA,
  title: (typeName) => (typeName ? `${typeName} | CASH-BANK TRANSFER` : 'CASH-BANK TRANSFER'),
  typeLabel: 'Payment Type',
  typePlaceholder: 'Select Payment Type',
  startType: { typeId: 13, typeName: 'BANK DEPOSIT' },
  drLabel: 'Paid to',
  crLabel: 'Paid By',
  refTypes: ['ON-ACCOUNT'],
  modes: PAYMENT_MODES,
  descriptionLabel: 'Description of Payment',
  saveLabel: 'SAVE PAYMENT',
  colour: 'emerald',
  otherSideLedgers: listCashBankLedgers,
};

export const JOURNAL_FORM: AcVoucherFormKind = {
  page: 'JournalFormPage',
  code: AcVoucherTypeCodes.JOURNAL,
  title: named('JOURNAL ENTRY'),
  typeLabel: 'Payment Type',
  typePlaceholder: 'Select Payment Type',
  drLabel: 'Debit to',
  crLabel: 'Credit By',
  refTypes: ['ON-ACCOUNT'],
  modes: ['NONE'],
  descriptionLabel: 'Description of Payment',
  saveLabel: 'SAVE PAYMENT',
  colour: 'emerald',
  otherSideLedgers: journalCreditLedgers,
};

export function typeSideOfForm(kind: AcVoucherFormKind): VoucherSide {
  return typeSideOf(kind.code);
}

/**
 * Which entry of the form's type list the type select shows: the entry of the
 * same group and name, else the first of the same group (the journal's
 * starting "EXPENSE" shows as "EXPENSES"); -1 for none.
 */
export function shownTypeIndex(code: number, type: Readonly<TransactionType>): number {
  const list = transactionTypesOf(code);
  const exact = list.findIndex((t) => t.typeId === type.typeId && t.typeName === type.typeName);
  return exact >= 0 ? exact : list.findIndex((t) => t.typeId === type.typeId);
}

/** The chosen ledger when the side's new list holds it, else the blank choice. */
export function keptLedger(chosen: LedgerChoice, list: readonly LedgerChoice[], blank: LedgerChoice): LedgerChoice {
  return chosen.id === '' || list.some((l) => l.id === chosen.id) ? chosen : blank;
}
