// What a sale's settlement left the restaurant with, one definition for the
// sales page and the receipts report (and its SQL). RECEIVED is the cash
// kept plus the bank or UPI amount (`rcpt_cash` is stored net of the change
// handed back, `rcpt_total` counts the cash handed over); DUE is the bill
// less that, never below zero: an overpaid bill is not a due.
import { num } from '../db/values';
import type { VoucherMaster } from './records';

type Settled = Pick<VoucherMaster, 'grand_total' | 'rcpt_cash' | 'rcpt_bank'>;

export const receivedOf = (m: Pick<Settled, 'rcpt_cash' | 'rcpt_bank'>): number => num(m.rcpt_cash) + num(m.rcpt_bank);

export const dueOf = (m: Settled): number => Math.max(0, num(m.grand_total) - receivedOf(m));

/** The same two figures over `restro_vch_master`'s columns, for reads and their totals. */
export const RECEIVED_SQL = '(COALESCE(rcpt_cash, 0) + COALESCE(rcpt_bank, 0))';
export const DUE_SQL = `MAX(COALESCE(grand_total, 0) - ${RECEIVED_SQL}, 0)`;
