// A small company for the sales road's bridge tests: its schema, a few price
// rows, raw SQL against its file, a snapshot of every table
// and the balance of its books.
import { expect } from 'vitest';
import { TableNames, insertRow } from '../../db';
import { blankPriceRow } from '../../inventory/records';
import { currentCompanyId } from '../../session/storage';
import { sql, type Row } from '../../testing/companyFile';
import { everyTable, refuseStep } from '../../testing/refusedSteps';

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

/** Every table of the company file, to compare before and after a refused step. */
export const snapshot = everyTable;

/** Debits equal credits over every posting row. */
export async function expectBalancedBooks(): Promise<void> {
  const [sums] = await sql('SELECT coalesce(sum(debit), 0) AS dr, coalesce(sum(credit), 0) AS cr FROM app_ledger_account');
  expect(Number(sums.dr)).toBeCloseTo(Number(sums.cr), 6);
}

/** A trigger that refuses every `event` (INSERT or UPDATE) on `table`, until dropped. */
export const refuse = (table: string, event: 'INSERT' | 'UPDATE'): Promise<() => Promise<void>> => refuseStep([table, event]);
