// A sales or purchase voucher's eight posting rows, written again on every
// save of its header. The row ids are the ones the header drew when it was
// made, so a save rewrites the same rows and never adds any. A sale debits
// the customer with the grand total and credits sales, taxes, service charge,
// extra charge and rounding, debiting the adjustment; a purchase does the
// reverse. Because grand_total = item_total_excl + taxes + ext_charge
// - adjustment + round_off, both sides of every posted voucher are equal.
// No other voucher group posts.
//
//   postVoucherIn(tx, header[, stored])  group 1 as a sale, group 3 as a purchase, else nothing;
//                                        answers the eight handles (none for other groups).
//                                        `stored` holds the posting ids known to be stored; when
//                                        it is not given they are read. Rows it inserts are added
//                                        to it, so a second posting in the same unit updates them.
//   postSalesIn, postPurchaseIn          the same for one side of the books
//   postVoucher(header), postSales(header), postPurchase(header)
//                                        alone, as one unit: the rows written, 0 (nothing
//                                        written) after logging a failure

import { logged, rowsWritten, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { LedgerPosting, readStoredPostingIdsIn } from '../accounts/ledgerPosting';
import { num, text, type VoucherMaster } from './records';
import { VoucherGroups } from '../accounts/voucherTypes';

type Side = 'debit' | 'credit';

interface PostingRow {
  id: keyof VoucherMaster;
  ledger: keyof VoucherMaster;
  sale: Side;
  amount: keyof VoucherMaster;
}

/** The rows of a sale, in writing order; a purchase takes every side the other way. */
export const SALES_POSTING_ROWS: readonly PostingRow[] = Object.freeze([
  { id: 'acid_party', ledger: 'ledger_id', sale: 'debit', amount: 'grand_total' },
  { id: 'acid_accounts', ledger: 'ac_ledger_id', sale: 'credit', amount: 'item_total_excl' },
  { id: 'acid_gst', ledger: 'gst_ledger_id', sale: 'credit', amount: 'gst_total' },
  { id: 'acid_vat', ledger: 'vat_ledger_id', sale: 'credit', amount: 'vat_total' },
  { id: 'acid_scharge', ledger: 'schrg_ledger_id', sale: 'credit', amount: 'schrg_total' },
  { id: 'acid_ext_charge', ledger: 'ext_ledger_id', sale: 'credit', amount: 'ext_charge' },
  { id: 'acid_adjustment', ledger: 'adjst_ledger_id', sale: 'debit', amount: 'adjustment' },
  { id: 'acid_round_off', ledger: 'roff_ledger_id', sale: 'credit', amount: 'round_off' },
]);

type PostedHeader = Partial<VoucherMaster>;

/** The posting row ids of a header, in writing order. */
export const postingIdsOf = (header: PostedHeader): string[] => SALES_POSTING_ROWS.map((row) => text(header[row.id]));

async function postIn(tx: UnitOfWork, header: PostedHeader, purchase: boolean, stored?: Set<string>): Promise<WriteResult[]> {
  const known = stored ?? (await readStoredPostingIdsIn(tx, postingIdsOf(header)));
  const builder = new LedgerPosting().setVoucher(header).setParticulars(purchase ? 'PURCHASE' : 'SALES');
  return SALES_POSTING_ROWS.map((row) => {
    const id = text(header[row.id]);
    builder.setId(id).setLedgerId(text(header[row.ledger]));
    const side: Side = purchase ? (row.sale === 'debit' ? 'credit' : 'debit') : row.sale;
    if (side === 'debit') builder.setDebit(num(header[row.amount]));
    else builder.setCredit(num(header[row.amount]));
    const write = builder.saveIn(tx, known.has(id));
    known.add(text(builder.getRecord().id));
    return write;
  });
}

export function postSalesIn(tx: UnitOfWork, header: PostedHeader, stored?: Set<string>): Promise<WriteResult[]> {
  return postIn(tx, header, false, stored);
}

export function postPurchaseIn(tx: UnitOfWork, header: PostedHeader, stored?: Set<string>): Promise<WriteResult[]> {
  return postIn(tx, header, true, stored);
}

/** True for the groups whose vouchers post. */
export const postsToLedgers = (header: PostedHeader): boolean =>
  num(header.vch_group) === VoucherGroups.SALES || num(header.vch_group) === VoucherGroups.PURCHASE;

export async function postVoucherIn(tx: UnitOfWork, header: PostedHeader, stored?: Set<string>): Promise<WriteResult[]> {
  const group = num(header.vch_group);
  if (group === VoucherGroups.SALES) return postSalesIn(tx, header, stored);
  if (group === VoucherGroups.PURCHASE) return postPurchaseIn(tx, header, stored);
  return [];
}

async function postAlone(post: (tx: UnitOfWork) => Promise<WriteResult[]>): Promise<number> {
  try {
    return rowsWritten(...(await unitOfWork(post)));
  } catch (error) {
    logged('posting a voucher', error);
    return 0;
  }
}

export function postVoucher(header: PostedHeader): Promise<number> {
  if (!postsToLedgers(header)) return Promise.resolve(0);
  return postAlone((tx) => postVoucherIn(tx, header));
}

export function postSales(header: PostedHeader): Promise<number> {
  return postAlone((tx) => postSalesIn(tx, header));
}

export function postPurchase(header: PostedHeader): Promise<number> {
  return postAlone((tx) => postPurchaseIn(tx, header));
}
