// What an account voucher is made of before it is stored: the record a form
// starts from, the reference types and payment modes, and the transaction
// types each voucher type offers. A transaction type's `typeId` is the
// account group whose ledgers the form offers on the type's own side: the
// credit side for a receipt (123), the debit side for every other type.
import { blankRecord, NO_STAMPS, TableNames } from '../db';
import { formatAmount } from '../db/formats';
import type { AcVoucherRecord } from './records';

export const REF_TYPES = ['ON-ACCOUNT', 'AGAINST-REF', 'ADVANCE'] as const;
export const PAYMENT_MODES = ['CASH', 'UPI', 'DEBIT/CREDIT CARD', 'NEFT/RTGS', 'CHEQUE', 'BANK DEPOSIT'] as const;

/** The voucher type codes of the four account-voucher forms. */
export const AcVoucherTypeCodes = { PAYMENT: 122, RECEIPT: 123, JOURNAL: 124, CONTRA: 127 } as const;

export interface TransactionType {
  typeId: number;
  typeName: string;
}

const list = (entries: [number, string][]): readonly Readonly<TransactionType>[] =>
  Object.freeze(entries.map(([typeId, typeName]) => Object.freeze({ typeId, typeName })));

export const TRANSACTION_TYPES = Object.freeze({
  PAYMENT: list([
    [5, 'EXPENSE'],
    [25, 'TO SUPPLIER'],
    [13, 'BANK DEPOSIT'],
    [9, 'EXPENSE [ASSET]'],
  ]),
  RECEIPT: list([
    [26, 'FROM CUSTOMER'],
    [26, 'FROM DEBOTORS'],
    // Income is received into the income ledgers (group 6), as the journal offers them.
    [6, 'INCOME'],
    [13, 'BANK WITHDRAWAL'],
    [9, 'EXPENSE [ASSET]'],
  ]),
  CONTRA: list([
    [13, 'BANK DEPOSIT'],
    [16, 'BANK WITHDRAWAL'],
  ]),
  OTHER: list([
    [5, 'EXPENSES'],
    [9, 'MIXED EXPENSE [ASSET]'],
    [6, 'INCOME'],
    [10, 'PURCHASE A/C'],
    [11, 'SALES A/C'],
    [8, 'LOANS (LIABILITY)'],
    [23, 'SECURED LOAN'],
    [27, 'UNSECURED LOAN'],
    [25, 'CREDITOR'],
    [26, 'DEBTOR'],
    [18, 'DUTY AND TAX'],
    [12, 'SUSPENSE'],
    [3, 'CAPITAL A/C'],
    [2, 'CURRENT ASSET'],
    [29, 'DIRECT EXPENSES'],
    [30, 'DIRECT INCOME'],
    [31, 'FIXED ASSET'],
  ]),
});

export type TransactionTypeListKey = keyof typeof TRANSACTION_TYPES;

/** The list of a voucher type code: 122 PAYMENT, 123 RECEIPT, 127 CONTRA, any other OTHER. */
export function transactionTypeListKey(code: number): TransactionTypeListKey {
  if (code === AcVoucherTypeCodes.PAYMENT) return 'PAYMENT';
  if (code === AcVoucherTypeCodes.RECEIPT) return 'RECEIPT';
  if (code === AcVoucherTypeCodes.CONTRA) return 'CONTRA';
  return 'OTHER';
}

export function transactionTypesOf(code: number): readonly Readonly<TransactionType>[] {
  return TRANSACTION_TYPES[transactionTypeListKey(code)];
}

export type VoucherSide = 'dr' | 'cr';

/** The side whose ledgers the transaction type chooses. */
export function typeSideOf(code: number): VoucherSide {
  return code === AcVoucherTypeCodes.RECEIPT ? 'cr' : 'dr';
}

export const INITIAL_TRANSACTION_TYPE: Readonly<TransactionType> = Object.freeze({ typeId: 5, typeName: 'EXPENSE' });

/** The record a form starts from; `fyear` is always replaced when a voucher is started. */
export const AcVoucherDefaults: Readonly<AcVoucherRecord> = Object.freeze({
  id: '',
  vch_group: 0,
  vch_group_name: '',
  vch_type: 0,
  vch_type_name: '',
  fyear: '2026-27',
  sl_no: 1,
  vch_no: '',
  long_date: 0,
  int_date: 0,
  str_date: '',
  month_year: 0,
  dr_ledger_group: 5,
  dr_ledger_id: '',
  dr_ledger_name: '',
  cr_ledger_group: 16,
  cr_ledger_id: '',
  cr_ledger_name: '',
  particulars: '',
  note: '',
  ref_type: 'ON-ACCOUNT',
  ref_no: '',
  mode: 'CASH',
  inst_no: '',
  inst_dt: '',
  source_bank: '',
  transaction_type_id: 5,
  transaction_type: 'EXPENSE',
  acid_dr: '',
  acid_cr: '',
  amount: 0,
  cid: '',
  ...NO_STAMPS,
  is_active: 'Y',
});

/** A blank `app_ac_voucher` record from the table's column defaults. */
export function blankAcVoucher(): AcVoucherRecord {
  return blankRecord(TableNames.APP_AC_VOUCHER) as unknown as AcVoucherRecord;
}

/** The amount field's starting text. */
export const ZERO_AMOUNT_TEXT = formatAmount(0);

// Digits, at most one point, at most two digits after it; the empty text too.
const AMOUNT_TEXT = /^\d*\.?\d{0,2}$/;

/** The Amount field's keystroke rule: the new text when it is an amount being typed, else the old. */
export function typedAmount(previous: string, next: string): string {
  return AMOUNT_TEXT.test(next) ? next : previous;
}
