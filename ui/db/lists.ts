// Lists built into the system and never stored: account groups and GST state
// codes, plus the blank records that ledgers and postings start from. Ledgers
// keep copies of their group's and state's fields. The constants are frozen:
// users copy a record before changing it.
import { blankRecord } from './records';
import { NO_STAMPS } from './stamps';
import { AppLedgerMasterDef } from './tables';

export interface AccountGroup {
  id: number;
  parent_id: number;
  group_name: string;
  nature: string;
}

type Row = Readonly<Record<string, string | number | null>>;

const groups: [number, number, string, string][] = [
  [1, 0, 'PRIMARY', 'N/A'],
  [2, 1, 'CURRENT ASSET', 'ASSET'],
  [3, 1, 'CAPITAL A/C', 'LIABILITY'],
  [4, 1, 'CURRENT LIABILITY', 'LIABILITY'],
  [5, 1, 'INDIRECT EXPENSES', 'EXPENSES'],
  [6, 1, 'INDIRECT INCOME', 'INCOME'],
  [7, 1, 'INVESMENT', 'ASSET'],
  [8, 1, 'LOANS (LIABILITY)', 'LIABILITY'],
  [9, 1, 'MISC EXPENSES (ASSET)', 'ASSET'],
  [10, 1, 'PURCHASE A/C', 'EXPENSES'],
  [11, 1, 'SALES A/C', 'INCOME'],
  [12, 1, 'SUSPENCE A/C', 'LIABILITY'],
  [13, 2, 'BANK A/C', 'ASSET'],
  [14, 8, 'BANK OD A/C', 'LIABILITY'],
  [15, 1, 'BRANCH/DIVISION', 'LIABILITY'],
  [16, 2, 'CASH IN HAND', 'ASSET'],
  [17, 1, 'DEPOSITS(ASSETS)', 'ASSET'],
  [18, 4, 'DUTIES AND TAXES', 'LIABILITY'],
  [19, 1, 'LOANS AND ADVANCES', 'LIABILITY'],
  [20, 4, 'PROVISIONS', 'LIABILITY'],
  [21, 3, 'RESERVES AND SURPLUS', 'LIABILITY'],
  [22, 3, 'RETAINED EARNING', 'LIABILITY'],
  [23, 8, 'SECURED LOAN', 'LIABILITY'],
  [24, 2, 'STOCK IN HAND', 'ASSET'],
  [25, 4, 'SUNDRY CREDITOR', 'LIABILITY'],
  [26, 2, 'SUNDRY DEBTOR', 'ASSET'],
  [27, 8, 'UNSECURED LOAN', 'LIABILITY'],
  [28, 7, 'BANK OCC A/C', 'LIABILITY'],
  [29, 1, 'DIRECT EXPENSES', 'EXPENSES'],
  [30, 1, 'DIRECT INCOME', 'INCOME'],
  [31, 2, 'FIXED ASSET', 'ASSET'],
];

export const ACCOUNT_GROUPS: readonly Readonly<AccountGroup>[] = Object.freeze(
  groups.map(([id, parent_id, group_name, nature]) => Object.freeze({ id, parent_id, group_name, nature })),
);

/** The account group of an id, or undefined for an id not in the list. */
export function accountGroup(id: number): Readonly<AccountGroup> | undefined {
  return ACCOUNT_GROUPS.find((g) => g.id === id);
}

export const AccountGroupIds = Object.freeze({
  INDIRECT_EXPENSES: 5,
  INDIRECT_INCOME: 6,
  PURCHASE_AC: 10,
  SALES_AC: 11,
  BANK_AC: 13,
  CASH_IN_HAND: 16,
  DUTIES_AND_TAXES: 18,
  STOCK_IN_HAND: 24,
  SUNDRY_CREDITOR: 25,
  SUNDRY_DEBTOR: 26,
  DIRECT_EXPENSES: 29,
} as const);

export interface IndianState {
  id: string;
  stateName: string;
}

const states: [string, string][] = [
  ['01', 'JAMMU AND KASHMIR'],
  ['02', 'HIMACHAL PRADESH'],
  ['03', 'PUNJAB'],
  ['04', 'CHANDIGARH'],
  ['05', 'UTTARAKHAND'],
  ['06', 'HARYANA'],
  ['07', 'DELHI'],
  ['08', 'RAJASTHAN'],
  ['09', 'UTTAR PRADESH'],
  ['10', 'BIHAR'],
  ['11', 'SIKKIM'],
  ['12', 'ARUNACHAL PRADESH'],
  ['13', 'NAGALAND'],
  ['14', 'MANIPUR'],
  ['15', 'MIZORAM'],
  ['16', 'TRIPURA'],
  ['17', 'MEGHALAYA'],
  ['18', 'ASSAM'],
  ['19', 'WEST BENGAL'],
  ['20', 'JHARKHAND'],
  ['21', 'ODISHA'],
  ['22', 'CHATTISGARH'],
  ['23', 'MADHYA PRADESH'],
  // Gujarat is a current GST state; parties there must be choosable.
  ['24', 'GUJARAT'],
  ['26', 'DADRA AND NAGAR HAVELI AND DAMAN AND DIU (NEWLY MERGED UT)'],
  ['27', 'MAHARASHTRA'],
  ['28', 'ANDHRA PRADESH(BEFORE DIVISION)'],
  ['29', 'KARNATAKA'],
  ['30', 'GOA'],
  ['31', 'LAKSHADWEEP'],
  ['32', 'KERALA'],
  ['33', 'TAMIL NADU'],
  ['34', 'PUDUCHERRY'],
  ['35', 'ANDAMAN AND NICOBAR ISLANDS'],
  ['36', 'TELANGANA'],
  ['37', 'ANDHRA PRADESH'],
  ['38', 'LADAKH'],
  ['97', 'OTHER TERRITORY'],
  ['99', 'CENTRE JURISDICTION'],
];

export const INDIAN_STATES: readonly Readonly<IndianState>[] = Object.freeze(
  states.map(([id, stateName]) => Object.freeze({ id, stateName })),
);

/** The starting record of a ledger: group 1 "PRIMARY", state code 1. */
export const BLANK_LEDGER: Row = Object.freeze({
  id: '',
  cid: '',
  sl_no: 0,
  ledger_name: '',
  ledger_alias: '',
  parent_id: 1,
  group_id: 1,
  parent_group_name: 'PRIMARY',
  group_name: 'PRIMARY',
  nature: '',
  inventory_value: 'N',
  cost_center: 'N',
  ledger_address: '',
  ledger_phone_no: '',
  ledger_email: '',
  ledger_city: '',
  ledger_state: '',
  ledger_state_code: 1,
  other_contact: '',
  ledger_pan: '',
  ledger_gstin: '',
  ledger_sale_tax_no: '',
  ledger_fssai: '',
  ledger_cst_no: '',
  ledger_lic_no_01: '',
  ledger_lic_no_02: '',
  ledger_lic_no_03: '',
  debit: 0,
  credit: 0,
  balance: 0,
  crdr: 'Dr',
  ...NO_STAMPS,
  is_active: 'Y',
});

/** The starting record of a ledger posting. */
export const BLANK_LEDGER_ENTRY: Row = Object.freeze({
  id: '',
  cid: '',
  ledger_id: '',
  ledger_name: '',
  parent_id: 0,
  group_id: 0,
  parent_group: '',
  group_name: '',
  nature: '',
  vch_id: '',
  vch_type_id: 0,
  vch_group_id: 0,
  vch_type: '',
  vch_group: '',
  vch_no: '',
  particulars: '',
  note: '',
  long_date: 0,
  int_date: 0,
  str_date: '',
  year_month: 0,
  debit: 0,
  credit: 0,
  crdr: 'Dr',
  balance: 0,
  ...NO_STAMPS,
  is_active: 'Y',
});

/** The blank record of the ledger table, as the table's defaults give it. */
export const blankLedgerRow: Row = Object.freeze(blankRecord(AppLedgerMasterDef));
