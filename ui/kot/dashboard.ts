// The floor dashboard's figures: the counters of its footer and the state
// each table card shows.

import { QueryBuilder, TableNames } from '../db';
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

/** Counters over the shown tables, and over every live ticket of the company. */
export async function dashboardStats(tables: readonly Pick<TableRecord, 'status'>[]): Promise<DashboardStats> {
  const occupied = tables.filter((t) => num(t.status) !== TableStatus.EMPTY).length;
  const pending =
    (await new QueryBuilder()
      .select('total_amount')
      .from(TableNames.RESTRO_KOT_MASTER)
      .where('kot_status = ? AND is_active = ?', [KotStatus.CREATED, 'Y'])
      .getRows<{ total_amount: unknown }>()) ?? [];
  const today =
    (await new QueryBuilder()
      .select('id')
      .from(TableNames.RESTRO_KOT_MASTER)
      .where('long_date >= ? AND is_active = ?', [todayRange()[0], 'Y'])
      .getRows()) ?? [];
  return {
    occupied_table: occupied,
    empty_table: tables.length - occupied,
    pending_kot_count: pending.length,
    pending_kot_value: pending.reduce((sum, row) => sum + num(row.total_amount), 0),
    today_kot_all: today.length,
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
