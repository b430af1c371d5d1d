// The row shapes of the voucher tables, their blank records and the stamps
// the voucher writers put on them.
//
//   VoucherMaster (restro_vch_master), VoucherLineRecord (restro_vch_items),
//   VoucherSetup (app_vch_setup)
//   blankVoucherMaster(), blankVoucherLine()   from the table definitions

import { blankRecord, TableNames } from '../db';

/** A voucher header (`restro_vch_master`). */
export interface VoucherMaster {
  id: string; cid: string; did: string; pid: string; vch_group: number; vch_type: number;
  vch_group_name: string; vch_type_name: string; io_type: string; sl_no: number; fy: string; prefix: string;
  vch_no: string; long_date: number; str_date: string; ledger_id: string; ledger_name: string;
  ledger_phone: string; ledger_addr: string; table_id: string; table_name: string; bill_no: string;
  bill_dt: string; order_no: string; order_dt: string; kots: string; mrp_total: number;
  price_total_incl: number; price_total_excl: number; disc_p: number; disc_a: number; item_total_incl: number;
  item_total_excl: number; gst_total: number; vat_total: number; schrg_total: number; adjustment: number;
  ext_charge_head: string; ext_charge: number; round_off: number; grand_total: number; receivable: number;
  rcpt_cash: number; rcpt_bank: number; rcpt_total: number; cash_from_customer: number;
  cash_to_customer: number; ac_ledger_id: string; gst_ledger_id: string; vat_ledger_id: string;
  ext_ledger_id: string; adjst_ledger_id: string; roff_ledger_id: string; schrg_ledger_id: string;
  cash_ledger_id: string; bank_ledger_id: string; rcpt_cash_ledger_id: string; rcpt_bank_ledger_id: string;
  acid_accounts: string; acid_party: string; acid_gst: string; acid_vat: string; acid_ext_charge: string;
  acid_adjustment: string; acid_cash_rcpt: string; acid_bank_rcpt: string; acid_cash_rcpt_cr: string;
  acid_bank_rcpt_cr: string; acid_round_off: string; acid_scharge: string; acid_delivery: string;
  rcpt_cash_vch_id: string; rcpt_bank_vch_id: string; update_on: number; create_by: string; modify_by: string;
  create_on: number; modify_on: number; is_active: string;
}

/** A voucher line (`restro_vch_items`); live while `is_active` is "Y". */
export interface VoucherLineRecord {
  id: string; cid: string; master_id: string; io_type: string; item_id: string; pricing_id: string;
  item_name: string; item_variant: string; item_group_id: string; item_group_name: string;
  item_cat_id: string; item_cat_name: string; item_type_id: number; item_type_name: string;
  qnty_billed: number | null; qnty_shipped: number; qnty_str_billed: string; unit: string; unit_scale: number;
  mrp: number; price_excl: number; price_incl: number; disc_p: number; disc_a: number; trade_disc: number;
  cash_disc: number; total_disc: number; item_total: number; gst_p: number; gst_a: number; vat_p: number;
  vat_a: number; schrg_p: number; schrg_a: number; mrp_total: number; price_total_excl: number;
  price_total_incl: number; item_total_excl: number; item_total_incl: number; total_a_incl: number;
  total_a_excl: number; update_on: number; create_on: number; modify_on: number; create_by: string;
  modify_by: string; is_active: string;
}

/** A voucher type's setup row (`app_vch_setup`). */
export interface VoucherSetup {
  id: string; cid: string; sl_no: number; pid: number; vch_name: string; stock: string; ledger: string;
  party_ledger_id: string; party_ledger_name: string; ac_ledger_id: string; gst_ledger_id: string;
  vat_ledger_id: string; service_ledger_id: string; excise_ledger_id: string; tpf_ledger_id: string;
  tcs_ledger_id: string; tds_ledger_id: string; adjst_ledger_id: string; ext_ledger_id: string;
  roff_ledger_id: string; cash_ledger_id: string; bank_ledger_id: string; create_on: number;
  create_by: string; modify_on: number; modify_by: string; update_on: number; is_active: string;
}

export const blankVoucherMaster = (): VoucherMaster => blankRecord(TableNames.RESTRO_VCH_MASTER) as unknown as VoucherMaster;
export const blankVoucherLine = (): VoucherLineRecord => blankRecord(TableNames.RESTRO_VCH_ITEMS) as unknown as VoucherLineRecord;

/** Live rows carry "Y". */
export const LIVE = 'Y';
export const isLive = (record: { is_active?: unknown }): boolean => record.is_active === LIVE;

export { num, text } from '../db/values';
