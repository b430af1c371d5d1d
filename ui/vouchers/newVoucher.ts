// A new voucher header in memory, made from its type's setup row. Nothing is
// written: the header is numbered and stored by its first save. The ids of
// its eight posting rows, its four receipt postings and its two receipt
// vouchers are drawn now, so every later posting rewrites the same rows.

import { TableNames } from '../db';
import { financialYearOf, formatDate } from '../db/formats';
import { newId } from '../session/ids';
import { currentCompanyId, currentUserId } from '../session/storage';
import { blankVoucherMaster, num, text, type VoucherMaster, type VoucherSetup } from './records';
import { applyVoucherSetup, getVoucherSetup } from './setup';

/** The fifteen ids a new header draws, in drawing order. */
export const DRAWN_ID_FIELDS = [
  'acid_accounts',
  'acid_party',
  'acid_gst',
  'acid_vat',
  'acid_ext_charge',
  'acid_adjustment',
  'acid_cash_rcpt',
  'acid_bank_rcpt',
  'acid_cash_rcpt_cr',
  'acid_bank_rcpt_cr',
  'acid_round_off',
  'acid_scharge',
  'acid_delivery',
  'rcpt_cash_vch_id',
  'rcpt_bank_vch_id',
] as const satisfies readonly (keyof VoucherMaster)[];

export interface NewVoucher {
  master: VoucherMaster;
  vType: VoucherSetup;
}

/** Throws when the type has no setup row. */
export async function newVoucher(code: number | string): Promise<NewVoucher> {
  const setup = await getVoucherSetup(code);
  if (!setup) throw new Error(`Voucher type ${String(code)} has no setup row`);
  // One clock reading: the year label, the date and the stamps agree even at midnight of 1 April.
  const now = Date.now();
  const master: VoucherMaster = {
    ...applyVoucherSetup(blankVoucherMaster(), setup),
    id: newId(TableNames.RESTRO_VCH_MASTER),
    cid: currentCompanyId(),
    vch_group: num(setup.pid),
    vch_type: num(setup.sl_no),
    vch_type_name: text(setup.vch_name),
    io_type: text(setup.stock),
    fy: financialYearOf(now),
    long_date: now,
    str_date: formatDate(now),
    ledger_id: text(setup.party_ledger_id),
    ledger_name: text(setup.party_ledger_name),
  };
  for (const field of DRAWN_ID_FIELDS) master[field] = newId(TableNames.APP_LEDGER_ACCOUNT);
  master.update_on = 0;
  master.create_by = currentUserId();
  master.create_on = now;
  master.is_active = 'Y';
  return { master, vType: setup };
}
