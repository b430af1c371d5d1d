// The rows every company needs before its first voucher: 20 default ledgers
// with fixed ids (the same in every company) and one setup row per voucher
// type, whose id is the company id followed by the type code. Seeding only
// adds what is absent, so it can run any number of times; a row a user
// deleted (is_active "N") is found and left alone.
import { errorText } from './errorText';
import { accountGroup, BLANK_LEDGER } from './lists';
import { QueryBuilder } from './queryBuilder';
import { TableNames } from './names';
import { insertRow, upsertRow } from './writers';

export const DefaultLedgerIds = Object.freeze({
  CASH: '2GyeV3ri5avkxdSJvWjJ',
  SALES_AC: '4QLHMiYGBcFPyMngHyIu',
  PURCHASE_AC: 'J6KFqeh50YBDyyQwDCwc',
  UPI: 'JPnlgjiFZgBJtA4UmHP2',
  BANK: 'Jz1YAIqKaZBv5fORPw05',
  DEBIT_CARD: 'OERxAOZnuqTYpl71oLpU',
  SUPPLIER: 'QsM3CPzREtIrNYpJI5s9',
  CUSTOMER: 'TFsJZQhm3Kx6dl8643YG',
  EXPENSE: 'Tif0EHOBQokqrlDcJTk3',
  INCOME: 'W3H6DlMUVEtmd6CQpCP6',
  GST: 'a6sYnVrbrXAhjKZIhpiL',
  VAT: 'bHwYf3ose7KoJkjNkUjM',
  SRVICE_CHARGE: 'lbcI0pro1IcWrUZ3jFrZ',
  EXCISE_DUTY: 'bi3yssaMocSYDezuVYK4',
  TPF: 'nNcOCM0HR7u1KeMxmpRu',
  TCS: 'pk1l8qtr7mowbar0QMhx',
  ADJUSTMENT: 's5jqymAfMKw5TO8wsQJt',
  EXTRA_CHRG: 'sINCZznuj6wRF9stGPbR',
  ROUND_OFF: 'snPgEuLa5xxdKxdTC5Eu',
  STOCK_IN_HAND: 'uJKQoS6ZR6x76YY52eXK',
} as const);

export type DefaultLedgerKey = keyof typeof DefaultLedgerIds;

export interface DefaultLedger {
  key: DefaultLedgerKey;
  id: string;
  name: string;
  groupId: number;
}

const ledger = (key: DefaultLedgerKey, name: string, groupId: number): DefaultLedger => ({ key, id: DefaultLedgerIds[key], name, groupId });

/** The default ledgers in seeding order. */
export const DEFAULT_LEDGERS: readonly DefaultLedger[] = Object.freeze([
  ledger('CASH', 'CASH', 16),
  ledger('SALES_AC', 'SALES ACCOUNT', 11),
  ledger('PURCHASE_AC', 'PURCHASE ACCOUNT', 10),
  ledger('UPI', 'UPI', 13),
  ledger('BANK', 'BANK', 13),
  ledger('DEBIT_CARD', 'DEBIT/CREDIT CARD', 13),
  ledger('SUPPLIER', 'SUPPLIER/CREDITOR', 25),
  ledger('CUSTOMER', 'WALK-IN-CUSTOMER', 26),
  ledger('EXPENSE', 'EXPENSE', 5),
  ledger('INCOME', 'INCOME', 6),
  ledger('GST', 'GST', 18),
  ledger('VAT', 'VAT', 18),
  ledger('SRVICE_CHARGE', 'SERVICE CHARGE', 18),
  ledger('EXCISE_DUTY', 'EXCISE DUTY', 18),
  ledger('TPF', 'TRANSPORT/IMPORT FEE', 18),
  ledger('TCS', 'TCS', 18),
  ledger('ADJUSTMENT', 'SALES/PURCHASE ADJUSTMENT', 5),
  ledger('EXTRA_CHRG', 'SALES/PURCHASE ADJUSTMENT', 5),
  ledger('ROUND_OFF', 'ROUND-OFF', 5),
  ledger('STOCK_IN_HAND', 'STOCK-LEDGER', 24),
]);

type LedgerMap = Readonly<Record<string, string>>;

export const COMMON_LEDGER_MAP: LedgerMap = Object.freeze({
  gst_ledger_id: DefaultLedgerIds.GST,
  service_ledger_id: DefaultLedgerIds.SRVICE_CHARGE,
  vat_ledger_id: DefaultLedgerIds.VAT,
  excise_ledger_id: DefaultLedgerIds.EXCISE_DUTY,
  tpf_ledger_id: DefaultLedgerIds.TPF,
  tcs_ledger_id: DefaultLedgerIds.TCS,
  tds_ledger_id: DefaultLedgerIds.TCS,
  adjst_ledger_id: DefaultLedgerIds.ADJUSTMENT,
  ext_ledger_id: DefaultLedgerIds.EXTRA_CHRG,
  roff_ledger_id: DefaultLedgerIds.ROUND_OFF,
  cash_ledger_id: DefaultLedgerIds.CASH,
  bank_ledger_id: DefaultLedgerIds.BANK,
});

export const SALES_LEDGER_MAP: LedgerMap = Object.freeze({
  ...COMMON_LEDGER_MAP,
  party_ledger_id: DefaultLedgerIds.CUSTOMER,
  ac_ledger_id: DefaultLedgerIds.SALES_AC,
});

export const PURCHASE_LEDGER_MAP: LedgerMap = Object.freeze({
  ...COMMON_LEDGER_MAP,
  party_ledger_id: DefaultLedgerIds.SUPPLIER,
  ac_ledger_id: DefaultLedgerIds.PURCHASE_AC,
});

export const STOCK_LEDGER_MAP: LedgerMap = Object.freeze({
  party_ledger_id: DefaultLedgerIds.STOCK_IN_HAND,
  ac_ledger_id: DefaultLedgerIds.STOCK_IN_HAND,
});

export interface VoucherSetupSeed {
  sl_no: number;
  vch_name: string;
  pid: number;
  stock: 'O' | 'I' | 'N';
  ledger: 'Y' | 'N';
  ledgers: LedgerMap;
}

const S = SALES_LEDGER_MAP;
const P = PURCHASE_LEDGER_MAP;
const K = STOCK_LEDGER_MAP;
const C = COMMON_LEDGER_MAP;

const setups: [number, string, number, VoucherSetupSeed['stock'], VoucherSetupSeed['ledger'], LedgerMap][] = [
  [101, 'SALE', 1, 'O', 'Y', S],
  [102, 'TAKE-AWAY', 1, 'O', 'Y', S],
  [103, 'DELIVERY', 1, 'O', 'Y', S],
  [104, 'ONLINE ORDER', 1, 'O', 'Y', S],
  [105, 'DINE-IN', 1, 'O', 'Y', S],
  [106, 'SALE RETURN', 2, 'I', 'Y', S],
  [107, 'PURCHASE', 3, 'I', 'Y', P],
  [108, 'GRN', 4, 'I', 'N', P],
  [109, 'PURCHASE RETURN', 5, 'I', 'Y', P],
  [110, 'PURCHASE ESTIMATE', 6, 'N', 'N', P],
  [111, 'CHALLAN', 7, 'O', 'N', S],
  [112, 'PROFORMA', 8, 'N', 'N', S],
  [113, 'SALES ORDER', 9, 'N', 'N', S],
  [114, 'PURCHASE ORDER', 10, 'N', 'N', P],
  [115, 'PRODUCTION', 11, 'I', 'N', K],
  [116, 'CONSUMPTION', 12, 'O', 'N', K],
  [117, 'STOCK OUT', 13, 'O', 'N', K],
  [118, 'STOCK IN', 14, 'I', 'N', K],
  [119, 'LOST', 15, 'O', 'N', K],
  [120, 'ADJUSTMENT IN', 16, 'I', 'N', K],
  [121, 'ADJUSTMENT OUT', 17, 'O', 'N', K],
  [122, 'PAYMENT', 18, 'N', 'Y', C],
  [123, 'RECEIPT', 19, 'N', 'Y', C],
  [124, 'JOURNAL', 20, 'N', 'Y', C],
  [125, 'CREDIT NOTE', 21, 'N', 'Y', C],
  [126, 'DEBIT NOTE', 22, 'N', 'Y', C],
  [127, 'CONTRA', 23, 'N', 'Y', C],
  [128, 'MEMORANDUM', 24, 'N', 'Y', C],
  [129, 'QUOTATION', 25, 'N', 'N', C],
  [130, 'VCH-PAYMENT', 26, 'N', 'Y', C],
  [131, 'VCH-RECEIPT', 27, 'N', 'Y', C],
  [132, 'DR NOTE', 28, 'N', 'Y', C],
  [133, 'CR NOTE', 29, 'N', 'Y', C],
  [134, 'JOB-ORDER', 30, 'N', 'Y', C],
  [135, 'KOT', 31, 'N', 'N', C],
  [136, 'ROOM-BOOKING', 1, 'N', 'Y', S],
];

/** The seeded voucher setups in seeding order. */
export const VOUCHER_SETUP_SEEDS: readonly VoucherSetupSeed[] = Object.freeze(
  setups.map(([sl_no, vch_name, pid, stock, ledgerFlag, ledgers]) => Object.freeze({ sl_no, vch_name, pid, stock, ledger: ledgerFlag, ledgers })),
);

/** The id of a company's seeded setup row of a voucher type. */
export function voucherSetupId(companyId: string, slNo: number): string {
  return `${companyId}${slNo}`;
}

/** What went wrong while seeding; an empty list when every row is in place. */
export type SeedProblems = string[];

/** True when the ledger row exists for the company, whatever its is_active. */
export async function ledgerExists(id: string, companyId: string): Promise<boolean> {
  const row = await new QueryBuilder().from(TableNames.APP_LEDGER_MASTER).where('id = ? AND cid = ?', [id, companyId]).getRow();
  return row != null;
}

/** The ledger record a default ledger is stored as. */
export function defaultLedgerRecord(entry: DefaultLedger, companyId: string, now: number): Record<string, string | number | null> {
  const group = accountGroup(entry.groupId);
  return {
    ...BLANK_LEDGER,
    id: entry.id,
    cid: companyId,
    sl_no: 0,
    ledger_name: entry.name,
    ledger_alias: entry.name,
    parent_id: group?.parent_id ?? 0,
    group_id: entry.groupId,
    group_name: group?.group_name ?? '',
    nature: group?.nature ?? '',
    create_on: now,
    update_on: now,
    create_by: 'APPLICATION',
  };
}

/** Stores one default ledger unless present; answers a problem text or null. */
export async function seedLedger(entry: DefaultLedger, companyId: string): Promise<string | null> {
  if (await ledgerExists(entry.id, companyId)) {
    console.log(`ledgerSlNoExists: ${entry.id}`);
    return null;
  }
  const stored = await insertRow(TableNames.APP_LEDGER_MASTER, defaultLedgerRecord(entry, companyId, Date.now()));
  return stored > 0 ? null : `the default ledger ${entry.name} (${entry.id}) could not be stored`;
}

export async function seedDefaultLedgers(companyId: string): Promise<SeedProblems> {
  const problems: SeedProblems = [];
  // A failed ledger is left out and the next one still tried; the next upgrade tries it again.
  for (const entry of DEFAULT_LEDGERS) {
    const problem = await seedLedger(entry, companyId);
    if (problem) problems.push(problem);
  }
  return problems;
}

/** The setup row a seed is stored as; columns its ledger map lacks are not written. */
export function voucherSetupRecord(seed: VoucherSetupSeed, companyId: string, now: number): Record<string, string | number | null> {
  return {
    ...seed.ledgers,
    sl_no: seed.sl_no,
    pid: seed.pid,
    vch_name: seed.vch_name,
    stock: seed.stock,
    ledger: seed.ledger,
    id: voucherSetupId(companyId, seed.sl_no),
    cid: companyId,
    is_active: 'Y',
    create_by: 'APPLICATION',
    modify_by: 'APPLICATION',
    create_on: now,
    modify_on: now,
    update_on: now,
  };
}

/** Stores one setup row unless the company has one of that type; answers a problem text or null. */
export async function seedVoucherSetup(seed: VoucherSetupSeed, companyId: string): Promise<string | null> {
  const found = await new QueryBuilder().select('id').from(TableNames.APP_VOUCHER_SETUP).where('cid = ? AND sl_no = ?', [companyId, seed.sl_no]).getRow();
  if (found != null) return null;
  const stored = await upsertRow(TableNames.APP_VOUCHER_SETUP, voucherSetupRecord(seed, companyId, Date.now()));
  return stored > 0 ? null : `the voucher setup ${seed.sl_no} ${seed.vch_name} could not be stored`;
}

export async function seedVoucherSetups(companyId: string): Promise<SeedProblems> {
  const problems: SeedProblems = [];
  for (const seed of VOUCHER_SETUP_SEEDS) {
    const problem = await seedVoucherSetup(seed, companyId);
    if (problem) problems.push(problem);
  }
  return problems;
}

/**
 * Ledgers, then setups. A read that fails ends the seeding there; it is
 * logged and answered as a problem, so the upgrade is not recorded as done.
 */
export async function seedDefaults(companyId: string): Promise<SeedProblems> {
  const problems: SeedProblems = [];
  try {
    problems.push(...(await seedDefaultLedgers(companyId)));
    problems.push(...(await seedVoucherSetups(companyId)));
  } catch (e) {
    console.log({ err: 'Error in seeding defaults', error: e });
    problems.push(`seeding stopped: ${errorText(e)}`);
  }
  return problems;
}

