// The receipts against a sale, written when its bill is settled: one
// receipt account voucher (type 131) for the cash and one for the bank
// amount, each debiting its cash or bank ledger and crediting the customer,
// with their four posting rows. Both vouchers are always written, also for
// 0 (their rows are then kept but not live), and settling again rewrites the
// same two vouchers and four rows: all ids were drawn with the invoice.
//
//   postSalesReceiptsIn(tx, header, party?)  queues both vouchers and the four rows in the
//       caller's unit; reads the 131 setup row and the three ledgers first (the party may be
//       given when it is being made in the same unit); an unknown ledger, a missing setup
//       row or a voucher the account-voucher writer refuses throws, failing the unit
//   postSalesReceipts(header)  the same in a unit of its own; answers the rows of the four
//       postings, 0 after logging a failure
//   withdrawSalesReceiptsIn(tx, header)  the undo, for a deleted sale: the four rows voided (0 and
//       "N", so no balance keeps them) and both receipt vouchers marked "N"; rows never written
//       (a bill never settled) are passed over

import { AcVoucherWriter } from '../accounts/acVoucherWriter';
import { blankAcVoucher } from '../accounts/acVoucherTypes';
import type { AcVoucherRecord, LedgerRecord } from '../accounts/records';
import { QueryBuilder, TableNames, changeStamp, logged, rowsWritten, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { LEDGER_NOT_FOUND, LedgerPosting, readStoredPostingIdsIn, voidPostingRowsIn } from '../accounts/ledgerPosting';
import { num, text, type VoucherMaster, type VoucherSetup } from './records';

/** Receipts against sales. */
export const SALES_RECEIPT_TYPE = 131;

type ReceiptHeader = Pick<
  VoucherMaster,
  | 'fy'
  | 'sl_no'
  | 'vch_no'
  | 'long_date'
  | 'ledger_id'
  | 'cash_ledger_id'
  | 'bank_ledger_id'
  | 'rcpt_cash'
  | 'rcpt_bank'
  | 'rcpt_cash_vch_id'
  | 'rcpt_bank_vch_id'
  | 'acid_cash_rcpt'
  | 'acid_cash_rcpt_cr'
  | 'acid_bank_rcpt'
  | 'acid_bank_rcpt_cr'
  | 'cid'
  | 'create_by'
  | 'create_on'
  | 'modify_by'
  | 'modify_on'
  | 'update_on'
  | 'is_active'
>;

async function firstIn<Row>(tx: UnitOfWork, query: QueryBuilder): Promise<Row | null> {
  const { query: sql, params } = query.limit(1).buildQuery();
  return (await tx.select<Row>(sql, params))[0] ?? null;
}

/** The ledgers of these ids, in one read; an unknown or empty id fails with LEDGER_NOT_FOUND. */
async function ledgersIn(tx: UnitOfWork, ids: readonly string[]): Promise<LedgerRecord[]> {
  const wanted = [...new Set(ids.filter((id) => id !== ''))];
  const rows =
    wanted.length === 0 ? [] : await tx.select<LedgerRecord>(`SELECT * FROM ${TableNames.APP_LEDGER_MASTER} WHERE id IN (${wanted.map(() => '?').join(', ')})`, wanted);
  const byId = new Map(rows.map((row) => [text(row.id), row]));
  return ids.map((id) => {
    const ledger = byId.get(id);
    if (!ledger) throw new Error(LEDGER_NOT_FOUND);
    return ledger;
  });
}

/** The fields both receipt vouchers share, from the setup row and the invoice. */
function baseReceipt(setup: VoucherSetup, h: ReceiptHeader): AcVoucherRecord {
  return {
    ...blankAcVoucher(),
    vch_group: num(setup.pid),
    vch_group_name: '',
    vch_type: SALES_RECEIPT_TYPE,
    vch_type_name: text(setup.vch_name),
    fyear: text(h.fy),
    sl_no: num(h.sl_no),
    vch_no: text(h.vch_no),
    long_date: num(h.long_date),
    particulars: `RECEIPT AGAINST SALES ${text(h.vch_no)}`,
    cid: text(h.cid),
    create_by: text(h.create_by),
    create_on: num(h.create_on),
    modify_by: text(h.modify_by),
    modify_on: num(h.modify_on),
    update_on: num(h.update_on),
    is_active: text(h.is_active) || 'Y',
  };
}

export async function postSalesReceiptsIn(tx: UnitOfWork, header: ReceiptHeader, party?: LedgerRecord): Promise<WriteResult[]> {
  const setup = await firstIn<VoucherSetup>(tx, new QueryBuilder().from(TableNames.APP_VOUCHER_SETUP).where('sl_no = ?', [SALES_RECEIPT_TYPE]));
  if (!setup) throw new Error(`Voucher type ${SALES_RECEIPT_TYPE} has no setup row`);
  const ids = [text(header.cash_ledger_id), text(header.bank_ledger_id), ...(party ? [] : [text(header.ledger_id)])];
  const [cash, bank, read] = await ledgersIn(tx, ids);
  const customer = party ?? read!;
  const rowIds = [header.acid_cash_rcpt, header.acid_cash_rcpt_cr, header.acid_bank_rcpt, header.acid_bank_rcpt_cr].map(text);
  const stored = await readStoredPostingIdsIn(tx, rowIds);

  const base = baseReceipt(setup, header);
  const cashVoucher: AcVoucherRecord = {
    ...base,
    id: text(header.rcpt_cash_vch_id),
    acid_dr: text(header.acid_cash_rcpt),
    acid_cr: text(header.acid_cash_rcpt_cr),
    amount: num(header.rcpt_cash),
  };
  const bankVoucher: AcVoucherRecord = {
    ...base,
    id: text(header.rcpt_bank_vch_id),
    acid_dr: text(header.acid_bank_rcpt),
    acid_cr: text(header.acid_bank_rcpt_cr),
    amount: num(header.rcpt_bank),
  };
  // Debit cash (or bank), credit the customer; a refusal (the customer is the cash ledger) throws.
  await new AcVoucherWriter(cashVoucher).setLedgers(cash, customer).saveIn(tx);
  await new AcVoucherWriter(bankVoucher).setLedgers(bank, customer).saveIn(tx);

  const vchNo = text(header.vch_no);
  const from = `RECEIVED AGAINST SALES - ${vchNo}, FROM ${text(customer.ledger_name)}`;
  const row = (voucher: AcVoucherRecord, id: string, ledgerId: string, particulars: string) =>
    new LedgerPosting().setVoucher({ ...voucher, vch_no: text(voucher.vch_no) }).setDate(num(header.long_date)).setId(id).setLedgerId(ledgerId).setParticulars(particulars);
  const rows = [
    row(cashVoucher, rowIds[0]!, cash.id, from).setDebit(header.rcpt_cash),
    row(cashVoucher, rowIds[1]!, customer.id, `RECEIVED AGAINST SALES | VCH NO- ${vchNo}  | ${text(cash.ledger_name)}`).setCredit(header.rcpt_cash),
    row(bankVoucher, rowIds[2]!, bank.id, from).setDebit(header.rcpt_bank),
    row(bankVoucher, rowIds[3]!, customer.id, `RECEIVED AGAINST SALES | VCH NO- ${vchNo} | ${text(bank.ledger_name)}`).setCredit(header.rcpt_bank),
  ];
  return rows.map((r) => r.saveIn(tx, stored.has(text(r.getRecord().id))));
}

export async function postSalesReceipts(header: ReceiptHeader): Promise<number> {
  try {
    return rowsWritten(...(await unitOfWork((tx) => postSalesReceiptsIn(tx, header))));
  } catch (error) {
    logged('posting the receipts of a sale', error);
    return 0;
  }
}

type WithdrawnHeader = Pick<VoucherMaster, 'rcpt_cash_vch_id' | 'rcpt_bank_vch_id' | 'acid_cash_rcpt' | 'acid_cash_rcpt_cr' | 'acid_bank_rcpt' | 'acid_bank_rcpt_cr'>;

export function withdrawSalesReceiptsIn(tx: UnitOfWork, header: WithdrawnHeader): WriteResult[] {
  const writes: WriteResult[] = [];
  const rows = voidPostingRowsIn(tx, [header.acid_cash_rcpt, header.acid_cash_rcpt_cr, header.acid_bank_rcpt, header.acid_bank_rcpt_cr].map(text));
  if (rows) writes.push(rows);
  const ids = [...new Set([header.rcpt_cash_vch_id, header.rcpt_bank_vch_id].map(text).filter((id) => id !== ''))];
  if (ids.length > 0) {
    const stamp = changeStamp();
    writes.push(
      tx.runSQL(
        `UPDATE ${TableNames.APP_AC_VOUCHER} SET is_active = 'N', modify_on = ?, modify_by = ?, update_on = ? WHERE id IN (${ids.map(() => '?').join(', ')})`,
        [stamp.modify_on, stamp.modify_by, stamp.update_on, ...ids],
      ),
    );
  }
  return writes;
}
