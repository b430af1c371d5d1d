// The row shapes of the books: ledgers, the ledger list's balance rows,
// account vouchers, posting rows and ledger-statement rows. Amounts are
// integer paise.

export { num, text } from '../db/values';

/** The columns every stored row of the books carries besides its own. */
type RowStamps = {
  create_by: string;
  create_on: number;
  modify_by: string;
  modify_on: number;
  update_on: number;
  is_active: string;
};

/** A ledger (`app_ledger_master`). */
export type LedgerRecord = {
  id: string;
  cid: string;
  sl_no: number;
  ledger_name: string;
  ledger_alias: string;
  parent_id: number;
  group_id: number;
  parent_group_name: string;
  group_name: string;
  nature: string;
  inventory_value: string;
  cost_center: string;
  ledger_address: string;
  ledger_phone_no: string;
  ledger_email: string;
  ledger_city: string;
  ledger_state: string;
  ledger_state_code: string | number;
  other_contact: string;
  ledger_pan: string;
  ledger_gstin: string;
  ledger_sale_tax_no: string;
  ledger_fssai: string;
  ledger_cst_no: string;
  ledger_lic_no_01: string;
  ledger_lic_no_02: string;
  ledger_lic_no_03: string;
  debit: number;
  credit: number;
  balance: number;
  crdr: string;
} & RowStamps;

/** A row of `view_ledger_list`: an active ledger and the sum of its postings (debit − credit). */
export type LedgerBalanceRow = {
  id: string;
  ledger_name: string;
  group_id: number;
  group_name: string;
  ledger_phone_no: string;
  ledger_city: string;
  balance: number;
};

/** What a voucher side needs of a ledger: a full row, or the blank choice {id "", ledger_name ""}. */
export type LedgerChoice = Pick<LedgerRecord, 'id' | 'ledger_name'> & Partial<LedgerRecord>;

export const NO_LEDGER: Readonly<LedgerChoice> = Object.freeze({ id: '', ledger_name: '' });

/** An account voucher (`app_ac_voucher`). */
export type AcVoucherRecord = {
  id: string;
  vch_group: number;
  vch_group_name: string;
  vch_type: number;
  vch_type_name: string;
  fyear: string;
  sl_no: number;
  vch_no: string | number;
  long_date: number;
  int_date: number;
  str_date: string;
  month_year: number;
  dr_ledger_group: number;
  dr_ledger_id: string;
  dr_ledger_name: string;
  cr_ledger_group: number;
  cr_ledger_id: string;
  cr_ledger_name: string;
  particulars: string;
  note: string;
  ref_type: string;
  ref_no: string;
  mode: string;
  inst_no: string;
  inst_dt: string;
  source_bank: string;
  transaction_type_id: number;
  transaction_type: string;
  acid_dr: string;
  acid_cr: string;
  amount: number;
  cid: string;
} & RowStamps;

/** A row of a ledger statement: the opening row (`id` "") or a posting with its running balance. */
export type StatementRow = {
  id: string;
  long_date: number;
  particulars: string;
  vch_type: string;
  vch_group?: string;
  vch_no: string;
  note: string;
  debit: number;
  credit: number;
  balance: number;
  crdr: 'Dr' | 'Cr';
};

/** A posting row (`app_ledger_account`): one ledger, one amount on one side. */
export interface LedgerEntry {
  id: string; ledger_id: string; ledger_name: string; parent_id: number; group_id: number;
  parent_group: string; group_name: string; nature: string; vch_id: string; vch_type_id: number;
  vch_group_id: number; vch_type: string; vch_group: string; vch_no: string; particulars: string;
  note: string; long_date: number; int_date: number; str_date: string; year_month: number; debit: number;
  credit: number; crdr: string; balance: number; cid: string; create_by: string; create_on: number;
  modify_by: string; modify_on: number; update_on: number; is_active: string;
}
