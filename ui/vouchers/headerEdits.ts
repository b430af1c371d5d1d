// Edits a voucher page makes to its header in memory, before storing it: the
// voucher date picked in a dialog and the party chosen or just added.
import type { LedgerBalanceRow } from '../accounts/records';
import { formatDate } from '../db/formats';
import { text } from '../db/values';
import { dayBound } from '../frame/period';
import type { VoucherMaster } from './records';

/** A chosen yyyy-mm-dd becomes that day's local midnight, so no zone west of Greenwich shows the day before. */
export function withVoucherDate<M extends Pick<VoucherMaster, 'long_date' | 'str_date'>>(master: M, iso: string): M {
  const time = dayBound(iso, false);
  if (Number.isNaN(time)) return master;
  return { ...master, long_date: time, str_date: formatDate(time) };
}

/** The customer a choice makes the party; ledgers without phone or address leave those empty. */
export function withCustomer<M extends VoucherMaster>(master: M, ledger: Partial<LedgerBalanceRow> & { id: string; ledger_address?: unknown }): M {
  return {
    ...master,
    ledger_id: ledger.id,
    ledger_name: text(ledger.ledger_name),
    ledger_phone: text(ledger.ledger_phone_no),
    ledger_addr: text(ledger.ledger_address),
  };
}
