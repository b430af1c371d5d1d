// How a ledger's balance is written. A balance is debits minus credits in
// paise, so a positive balance is a debit balance. The ledger lists mark a
// credit balance " CR"; the statement writes "Dr" and "Cr".
import { formatAmount } from '../db/formats';
import { num } from '../db/values';

export type CrDr = 'Dr' | 'Cr';

/** "Cr" below 0, else "Dr". */
export function crdrOf(balance: number): CrDr {
  return balance < 0 ? 'Cr' : 'Dr';
}

/** The lists' text: 3749.50 Dr, 1.50 CR, 0.00 Dr. */
export function ledgerBalanceText(balance: unknown): string {
  const value = num(balance);
  return `${formatAmount(Math.abs(value))}${value < 0 ? ' CR' : ' Dr'}`;
}

/** The statement's text: the absolute balance, a space and its mark. */
export function statementBalanceText(balance: unknown, crdr: string): string {
  return `${formatAmount(Math.abs(num(balance)))} ${crdr}`;
}
