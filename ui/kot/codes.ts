// The fixed code tables of the floor: ticket types, ticket statuses and
// table statuses, and how the take-away counter's table is known.

import { currentCompanyId } from '../session/storage';

/** Ticket type code -> name. A type is also the sales voucher type the table is billed under. */
export const KotTypeNames: Readonly<Record<number, string>> = {
  101: 'SALE',
  102: 'TAKE AWAY',
  103: 'DELIVERY',
  104: 'ONLINE ORDER',
  105: 'DINE IN',
};

export const KotTypes = { DINE_IN: 105, TAKE_AWAY: 102 } as const;

/** Indexed by a dining table's `status`. */
export const TableStatusNames: readonly string[] = ['EMPTY', 'OCCUPIED', 'INVOICED', 'RESERVED'];

/** Indexed by a ticket's `kot_status`; 4 to 9 have no name. */
export const KotStatusNames: readonly string[] = ['CREATED', 'PRINTED', 'SENT TO KITCHEN', 'SERVED', '', '', '', '', '', '', 'INVOICED'];

export const TableStatus = { EMPTY: 0, OCCUPIED: 1, INVOICED: 2 } as const;
export const KotStatus = { CREATED: 0, INVOICED: 10 } as const;

/** The name of a table status; "UNKNOWN" for any value outside the table. */
export function tableStatusName(status: unknown): string {
  const n = Number(status);
  return Number.isInteger(n) && n >= 0 && n < TableStatusNames.length ? TableStatusNames[n] : 'UNKNOWN';
}

export function kotStatusName(status: unknown): string {
  const n = Number(status);
  return Number.isInteger(n) && n >= 0 && n < KotStatusNames.length ? KotStatusNames[n] : '';
}

export function kotTypeName(type: unknown): string {
  return KotTypeNames[Number(type)] ?? '';
}

export const TAKE_AWAY_NAME = 'TAKE-AWAY';

/** The id of the take-away counter's hidden table: "102" followed by the company id. */
export function takeAwayTableId(companyId: string = currentCompanyId()): string {
  return `${KotTypes.TAKE_AWAY}${companyId}`;
}

/**
 * Whether `tableId` is the signed-in company's take-away counter. Known by
 * the whole id, never by its length: a company id of another length must
 * not make an ordinary table look like the counter, nor hide the counter.
 */
export function isTakeAwayTableId(tableId: unknown, companyId: string = currentCompanyId()): boolean {
  return typeof tableId === 'string' && companyId !== '' && tableId === takeAwayTableId(companyId);
}
