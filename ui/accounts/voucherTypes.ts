// The 36 voucher types built into the interface, and the voucher groups
// other areas act on. Sales (group 1) holds 101 to 105 and 136; every other
// type is alone in its group, numbered the code minus 104. The setup rows of
// a company repeat these with their own names and ledgers (see vouchers/setup.ts);
// vouchers take their name from the setup row, not from here.

export type StockEffect = 'I' | 'O' | 'N';

export interface VoucherType {
  readonly id: number;
  readonly pid: number;
  readonly vch_name: string;
  readonly stock: StockEffect;
  readonly ledger: 'Y' | 'N';
}

const types: [number, number, string, StockEffect, 'Y' | 'N'][] = [
  [101, 1, 'SALE', 'O', 'Y'],
  [102, 1, 'COUNTER SALE', 'O', 'Y'],
  [103, 1, 'DELIVERY', 'O', 'Y'],
  [104, 1, 'ONLINE ORDER', 'O', 'Y'],
  [105, 1, 'DINE-IN', 'O', 'Y'],
  [106, 2, 'SALE RETURN', 'I', 'Y'],
  [107, 3, 'PURCHASE', 'I', 'Y'],
  [108, 4, 'GRN', 'I', 'N'],
  [109, 5, 'PURCHASE RETURN', 'I', 'N'],
  [110, 6, 'PURCHASE ESTIMATE', 'N', 'N'],
  [111, 7, 'CHALLAN', 'O', 'N'],
  [112, 8, 'PROFORMA', 'N', 'N'],
  [113, 9, 'SALES ORDER', 'N', 'N'],
  [114, 10, 'PURCHASE ORDER', 'N', 'N'],
  [115, 11, 'PRODUCTION', 'I', 'N'],
  [116, 12, 'CONSUMPTION', 'O', 'N'],
  [117, 13, 'STOCK OUT', 'O', 'N'],
  [118, 14, 'STOCK IN', 'I', 'N'],
  [119, 15, 'LOST', 'O', 'N'],
  [120, 16, 'ADJUSTMENT IN', 'I', 'N'],
  [121, 17, 'ADJUSTMENT OUT', 'O', 'N'],
  [122, 18, 'PAYMENT', 'N', 'Y'],
  [123, 19, 'RECEIPT', 'N', 'Y'],
  [124, 20, 'JOURNAL', 'N', 'Y'],
  [125, 21, 'CREDIT NOTE', 'N', 'Y'],
  [126, 22, 'DEBIT NOTE', 'N', 'Y'],
  [127, 23, 'CONTRA', 'N', 'Y'],
  [128, 24, 'MEMORANDUM', 'N', 'Y'],
  [129, 25, 'QUOTATION', 'N', 'N'],
  [130, 26, 'VCH-PAYMENT', 'N', 'Y'],
  [131, 27, 'VCH-RECEIPT', 'N', 'Y'],
  [132, 28, 'DR NOTE', 'N', 'Y'],
  [133, 29, 'CR NOTE', 'N', 'Y'],
  [134, 30, 'JOB-ORDER', 'N', 'Y'],
  [135, 31, 'KOT', 'N', 'N'],
  [136, 1, 'ROOM-BOOKING', 'N', 'Y'],
];

/** The built-in voucher types, in code order. */
export const VoucherTypeTable: readonly VoucherType[] = Object.freeze(
  types.map(([id, pid, vch_name, stock, ledger]) => Object.freeze({ id, pid, vch_name, stock, ledger })),
);

/** The built-in type of a code; undefined for a code not in the table. */
export function voucherType(code: number | string): VoucherType | undefined {
  const id = Number(code);
  return VoucherTypeTable.find((t) => t.id === id);
}

/** The voucher groups other areas act on. */
export const VoucherGroups = Object.freeze({
  SALES: 1,
  PURCHASE: 3,
  PRODUCTION: 11,
  CONSUMPTION: 12,
  SALES_RECEIPT: 27,
} as const);

/** The four groups of account vouchers. */
export const AcVoucherGroup = Object.freeze({
  PAYMENT: 18,
  RECEIPT: 19,
  JOURNAL: 20,
  CONTRA: 23,
} as const);
