// The row shapes of the floor's four tables and their blank records:
//   blankTable(), blankKot(), blankKotItem(), blankWaiter()

import { blankRecord, TableNames } from '../db';

/** A dining table (`restro_tables`; `view_restro_table` rows have the same columns). */
export type TableRecord = {
  id: string;
  table_name: string;
  table_type: string;
  curr_value: number;
  status: number;
  invoice_id: string;
  cid: string;
  create_on: number;
  modify_on: number;
  update_on: number;
  create_by: string;
  modify_by: string;
  is_active: string;
};

/** A ticket header (`restro_kot_master`). */
export type KotHeader = {
  id: string;
  long_date: number;
  fyear: string;
  kot_type: number;
  kot_type_name: string;
  kot_sl_no: number;
  invoice_id: string;
  invoice_no: string;
  item_count: number;
  total_qnty: number;
  total_amount: number;
  table_id: string;
  table_name: string;
  waiter_id: string;
  waiter_name: string;
  kot_status: number;
  kot_note: string;
  cid: string;
  create_on: number;
  modify_on: number;
  update_on: number;
  create_by: string;
  modify_by: string;
  is_active: string;
};

/** A ticket line as stored (`restro_kot_items`). */
export type KotLine = {
  id: string;
  kot_master_id: string;
  kot_sl_no: number;
  table_id: string;
  table_name: string;
  item_id: string;
  price_id: string;
  item_name: string;
  qnty_billed: number;
  qnty_canceled: number;
  unit: string;
  price: number;
  amount: number;
  is_billed: string;
  cid: string;
  create_on: number;
  modify_on: number;
  update_on: number;
  create_by: string;
  modify_by: string;
  is_active: string;
};

/**
 * A row of `view_kot_items`: an active line of an active ticket with its
 * header's table, status and waiter, and the price row's names. The line's
 * own text is `item_descr`; `item_name` is the price row's.
 */
export type KotLineView = {
  id: string;
  kot_master_id: string;
  item_id: string;
  price_id: string;
  item_descr: string;
  qnty_billed: number;
  qnty_canceled: number;
  unit: string;
  price: number;
  amount: number;
  is_billed: string;
  cid: string;
  create_on: number;
  modify_on: number;
  modify_by: string;
  is_active: string;
  item_type: number;
  item_type_name: string;
  item_name: string;
  variant_group: string;
  variant_name: string;
  long_date: number;
  fyear: string;
  kot_sl_no: number;
  invoice_id: string;
  invoice_no: string;
  table_id: string;
  table_name: string;
  waiter_id: string;
  waiter_name: string;
  kot_status: number;
};

/** A waiter (`restro_waiters`). */
export type WaiterRecord = {
  id: string;
  waiter_name: string;
  waiter_code: string;
  contact_no: string;
  status: number;
  cid: string;
  create_on: number;
  modify_on: number;
  update_on: number;
  create_by: string;
  modify_by: string;
  is_active: string;
};

export const blankTable = (): TableRecord => blankRecord(TableNames.RESTRO_TABLES) as TableRecord;
export const blankKot = (): KotHeader => blankRecord(TableNames.RESTRO_KOT_MASTER) as KotHeader;
export const blankKotItem = (): KotLine => blankRecord(TableNames.RESTRO_KOT_ITEMS) as KotLine;
export const blankWaiter = (): WaiterRecord => blankRecord(TableNames.RESTRO_WAITERS) as WaiterRecord;

export { num, text } from '../db/values';
