// The arithmetic of settling a bill, worked on a copy of the invoice header
// while the dialog is open. Nothing here reads or writes the database.
//
// Amounts are paise. `cash_from_customer` is the cash handed over and
// `rcpt_total` what was handed over in all, so `cash_to_customer` is the
// change to give back (above 0) or what is still due (below 0). The receipts
// themselves never exceed the bill: only cash can be given back, so the bank
// or UPI amount is capped at what the cash leaves of the bill, and the cash
// kept (`rcpt_cash`) at what the bank leaves (the rest is the change). Both
// caps are worked out again at every change of either amount and at save,
// from the bank amount as typed: raising the cash cuts the bank, lowering it
// gives the room back up to what was typed. Then rcpt_cash + rcpt_bank <= the bill.

import { checkAmount, firstProblem, formatAmount, toPaise } from '../db/formats';
import { BLANK_LEDGER, AccountGroupIds, accountGroup } from '../db/lists';
import { num, text } from '../db/values';

/** The header fields a settlement reads and writes. */
export interface SettleFields {
  grand_total: number;
  receivable: number;
  cash_from_customer: number;
  rcpt_cash: number;
  rcpt_bank: number;
  rcpt_total: number;
  cash_to_customer: number;
  ledger_id: string;
  ledger_name: string;
  ledger_phone: string;
}

export interface Settlement<H extends SettleFields> {
  copy: H;
  cashText: string;
  /** The bank amount as shown: as typed, or the cap when the cap is lower. */
  bankText: string;
  /** The bank amount as typed; the cap applies to it afresh at every change. */
  bankTyped: string;
  /** Less received than the bill. */
  due: boolean;
  /** The phone looked up matched no customer. */
  newCustomer: boolean;
  /** The phone that lookup was for: a customer is made only for it. */
  lookedUp: string;
}

/** The phone length that is looked up among the customers. */
export const PHONE_LENGTH = 10;

/** The bank amount the cash leaves room for, and the totals; the due flag from the current bill. */
function withAmounts<H extends SettleFields>(s: Settlement<H>, cashText: string, bankTyped: string): Settlement<H> {
  const receivable = num(s.copy.grand_total);
  const cash = toPaise(cashText);
  const typedBank = toPaise(bankTyped);
  const bank = Math.min(typedBank, Math.max(0, receivable - cash));
  const rcpt_total = bank + cash;
  const copy: H = { ...s.copy, receivable, cash_from_customer: cash, rcpt_bank: bank, rcpt_total, cash_to_customer: rcpt_total - receivable };
  const bankText = bank < typedBank ? formatAmount(bank) : bankTyped;
  return { ...s, copy, cashText, bankText, bankTyped, due: rcpt_total < receivable };
}

/** Opens on what was handed over, its Return or Due worked out against the bill as it is now. */
export function openSettlement<H extends SettleFields>(header: H): Settlement<H> {
  const opened: Settlement<H> = { copy: { ...header }, cashText: '', bankText: '', bankTyped: '', due: false, newCustomer: false, lookedUp: '' };
  return withAmounts(opened, formatAmount(header.cash_from_customer), formatAmount(header.rcpt_bank));
}

export function changeCash<H extends SettleFields>(s: Settlement<H>, cashText: string): Settlement<H> {
  return withAmounts(s, cashText, s.bankTyped);
}

/** The bank amount is cut to what the cash leaves of the bill; the field then shows the cut amount. */
export function changeBank<H extends SettleFields>(s: Settlement<H>, bankText: string): Settlement<H> {
  return withAmounts(s, s.cashText, bankText);
}

export function changePhone<H extends SettleFields>(s: Settlement<H>, phone: string): Settlement<H> {
  return { ...s, copy: { ...s.copy, ledger_phone: phone } };
}

export function changeName<H extends SettleFields>(s: Settlement<H>, name: string): Settlement<H> {
  return { ...s, copy: { ...s.copy, ledger_name: name } };
}

/** Whether leaving the phone field looks the number up. */
export const isLookupPhone = (phone: string): boolean => phone.length === PHONE_LENGTH;

export interface FoundCustomer {
  id: string;
  ledger_name: unknown;
  ledger_phone_no: unknown;
}

/** What a lookup of `phone` found: the customer becomes the party, or a new one will be made. */
export function takeLookup<H extends SettleFields>(s: Settlement<H>, phone: string, found: FoundCustomer | null): Settlement<H> {
  if (!found) return { ...s, newCustomer: true, lookedUp: phone };
  const copy = { ...s.copy, ledger_id: found.id, ledger_name: text(found.ledger_name), ledger_phone: text(found.ledger_phone_no) };
  return { ...s, copy, newCustomer: false, lookedUp: phone };
}

/** A new customer ledger, in capitals, for the phone that was looked up; null when none is to be made. */
export function newCustomerLedger<H extends SettleFields>(s: Settlement<H>): Record<string, unknown> | null {
  const phone = text(s.copy.ledger_phone);
  const name = text(s.copy.ledger_name);
  if (!s.newCustomer || phone === '' || name === '' || phone !== s.lookedUp) return null;
  const group = accountGroup(AccountGroupIds.SUNDRY_DEBTOR);
  const parent = accountGroup(group?.parent_id ?? 0);
  return {
    ...BLANK_LEDGER,
    ledger_name: name.toUpperCase(),
    ledger_phone_no: phone,
    group_id: AccountGroupIds.SUNDRY_DEBTOR,
    group_name: group?.group_name ?? '',
    parent_id: group?.parent_id ?? 0,
    parent_group_name: parent?.group_name ?? '',
    nature: group?.nature ?? '',
  };
}

/**
 * The header to store: the amounts typed with the same caps as the dialog
 * shows, against the current grand total, the change taken out of the cash
 * receipt. A negative or out-of-range amount is refused with a message.
 */
export function settledHeader<H extends SettleFields>(s: Settlement<H>): { header: H } | { error: string } {
  const problem = firstProblem(checkAmount(toPaise(s.cashText), 'Cash Amount'), checkAmount(toPaise(s.bankTyped), 'Bank/UPI'));
  if (problem !== '') return { error: problem };
  const { copy } = withAmounts(s, s.cashText, s.bankTyped);
  const change = Math.max(0, copy.cash_to_customer);
  return { header: { ...copy, rcpt_cash: copy.cash_from_customer - change } };
}
