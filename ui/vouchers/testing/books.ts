// A small company for the sales road's bridge tests: its schema, a few price
// rows, raw SQL against its file, a snapshot of every table the road writes
// and the balance of its books.
import { expect } from 'vitest';
import { TableNames, insertRow } from '../../db';
import { blankPriceRow } from '../../inventory/records';
import { currentCompanyId } from '../../session/storage';
import { sql, type Row } from '../../testing/companyFile';

export { freshCompany, sql, type Row } from '../../testing/companyFile';

export interface PriceFields {
  id: string;
  item_name: string;
  price_incl_tax: number;
  price_excl_tax?: number;
  gst_p?: number;
  variant_group?: string;
  variant_name?: string;
}

/** A live menu item's price row (no taxes unless given). */
export async function priceRow(p: PriceFields): Promise<Row> {
  const row: Row = {
    ...blankPriceRow(),
    item_id: `I-${p.id}`,
    item_code: p.id,
    group_id: 'G',
    cat_id: 'C',
    variant_group: '1',
    variant_name: 'PRIMARY',
    mrp: p.price_incl_tax,
    price_excl_tax: p.price_excl_tax ?? p.price_incl_tax,
    cid: currentCompanyId(),
    ...p,
  };
  expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, row)).toBe(1);
  return row;
}

/** The tables the sales road writes. */
export const ROAD_TABLES = [
  TableNames.RESTRO_VCH_MASTER,
  TableNames.RESTRO_VCH_ITEMS,
  TableNames.APP_LEDGER_ACCOUNT,
  TableNames.APP_AC_VOUCHER,
  TableNames.APP_LEDGER_MASTER,
  TableNames.RESTRO_INVENTORY_PRICE_N_STK,
  TableNames.RESTRO_KOT_MASTER,
  TableNames.RESTRO_KOT_ITEMS,
  TableNames.RESTRO_TABLES,
] as const;

export async function snapshot(): Promise<Record<string, Row[]>> {
  const all: Record<string, Row[]> = {};
  for (const table of ROAD_TABLES) all[table] = await sql(`SELECT * FROM ${table} ORDER BY rowid`);
  return all;
}

/** Debits equal credits over every posting row. */
export async function expectBalancedBooks(): Promise<void> {
  const [sums] = await sql('SELECT coalesce(sum(debit), 0) AS dr, coalesce(sum(credit), 0) AS cr FROM app_ledger_account');
  expect(Number(sums.dr)).toBeCloseTo(Number(sums.cr), 6);
}

/** A trigger that refuses every `event` (INSERT or UPDATE) on `table`, until dropped. */
export async function refuse(table: string, event: 'INSERT' | 'UPDATE'): Promise<() => Promise<void>> {
  const name = `refuse_${table}_${event}`.toLowerCase();
  await sql(`CREATE TRIGGER ${name} BEFORE ${event} ON ${table} BEGIN SELECT RAISE(ABORT, 'refused by the test'); END`);
  return async () => {
    await sql(`DROP TRIGGER ${name}`);
  };
}
