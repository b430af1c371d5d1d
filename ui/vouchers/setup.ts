// Reading a voucher type's setup row into a voucher header. Vouchers take
// their name, group, stock effect and ledgers from the setup row as it is
// now, each time one is made or opened, so a reopened voucher posts to the
// ledgers configured today.
//
//   getVoucherSetup(code)          the setup row of the type, or null; read failures pass on
//   applyVoucherSetup(master, row) a copy of the header with the row's eleven ledger ids

import { QueryBuilder, TableNames } from '../db';
import { text, type VoucherMaster, type VoucherSetup } from './records';

/** The setup row whose `sl_no` is the code. The file is the company's own, so no company filter. */
export function getVoucherSetup(code: number | string): Promise<VoucherSetup | null> {
  return new QueryBuilder().from(TableNames.APP_VOUCHER_SETUP).where('sl_no = ?', [Number(code)]).getRow<VoucherSetup>();
}

/** The header with the ledgers of the setup row; the party is left as it is. */
export function applyVoucherSetup<M extends Partial<VoucherMaster>>(master: M, setup: Partial<VoucherSetup>): M {
  return {
    ...master,
    ac_ledger_id: text(setup.ac_ledger_id),
    gst_ledger_id: text(setup.gst_ledger_id),
    vat_ledger_id: text(setup.vat_ledger_id),
    ext_ledger_id: text(setup.ext_ledger_id),
    adjst_ledger_id: text(setup.adjst_ledger_id),
    roff_ledger_id: text(setup.roff_ledger_id),
    schrg_ledger_id: text(setup.service_ledger_id),
    cash_ledger_id: text(setup.cash_ledger_id),
    rcpt_cash_ledger_id: text(setup.cash_ledger_id),
    bank_ledger_id: text(setup.bank_ledger_id),
    rcpt_bank_ledger_id: text(setup.bank_ledger_id),
  };
}
