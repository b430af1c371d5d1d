// The floor dashboard's figures: the counters of its footer and the state
// each table card shows.

import { openCompanyDb, TableNames } from '../db';
import { todayRange } from '../db/formats';
import { KotStatus, TableStatus } from './codes';
import { num, type TableRecord } from './records';

export interface DashboardStats {
  occupied_table: number;
  empty_table: number;
  pending_kot_count: number;
  pending_kot_value: number;
  today_kot_all: number;
}

export const NO_STATS: DashboardStats = { occupied_table: 0, empty_table: 0, pending_kot_count: 0, pending_kot_value: 0, today_kot_all: 0 };

// The ticket counters, each read through an index so that a save on a busy
// year's file never walks every ticket: the pending ones (any day) with their
// total by status, and those saved since today's local midnight by date.
const TICKET_COUNTERS =
  'SELECT pending.n AS pending_kot_count, pending.v AS pending_kot_value, today.n AS today_kot_all FROM ' +
  `(SELECT count(*) AS n, coalesce(sum(total_amount), 0) AS v FROM ${TableNames.RESTRO_KOT_MASTER} WHERE kot_status = ? AND is_active = ?) pending, ` +
  `(SELECT count(*) AS n FROM ${TableNames.RESTRO_KOT_MASTER} WHERE long_date >= ? AND is_active = ?) today`;

interface TicketCounters {
  pending_kot_count: unknown;
  pending_kot_value: unknown;
  today_kot_all: unknown;
}

async function ticketCounters(): Promise<TicketCounters | undefined> {
  try {
    const db = await openCompanyDb();
    const rows = await db?.select<TicketCounters>(TICKET_COUNTERS, [KotStatus.CREATED, 'Y', todayRange()[0], 'Y']);
    return rows?.[0];
  } catch (err) {
    console.error({ err });
    return undefined;
  }
}

/** Counters over the shown tables, and over every live ticket of the company (zeros when they cannot be read). */
export async function dashboardStats(tables: readonly Pick<TableRecord, 'status'>[]): Promise<DashboardStats> {
  const occupied = tables.filter((t) => num(t.status) !== TableStatus.EMPTY).length;
  const tickets = await ticketCounters();
  return {
    occupied_table: occupied,
    empty_table: tables.length - occupied,
    pending_kot_count: num(tickets?.pending_kot_count),
    pending_kot_value: num(tickets?.pending_kot_value),
    today_kot_all: num(tickets?.today_kot_all),
  };
}

export type CardState = 'Billed' | 'Live' | 'Available';

/**
 * Billed while invoiced; Live while occupied or holding a pending amount (an
 * occupied table whose tickets total 0 is still in use); else Available.
 */
export function cardState(table: Pick<TableRecord, 'status' | 'curr_value'>): CardState {
  const status = num(table.status);
  if (status === TableStatus.INVOICED) return 'Billed';
  if (status === TableStatus.OCCUPIED || num(table.curr_value) > 0) return 'Live';
  return 'Available';
}

/** The distinct table types in the order they first appear. */
export function tableTypes(tables: readonly Pick<TableRecord, 'table_type'>[]): string[] {
  const seen: string[] = [];
  for (const t of tables) {
    const type = t.table_type ?? '';
    if (!seen.includes(type)) seen.push(type);
  }
  return seen;
}
