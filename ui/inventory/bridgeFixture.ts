// Test support for the inventory's bridge tests: a fresh company file per
// test, plain SQL on it, and small builders for groups, categories, items
// and vouchers (stored with plain inserts, as the voucher pages would leave them).
import { expect } from 'vitest';
import { currentCompanyId } from '../session/storage';
import { sql } from '../testing/companyFile';
import { insertCategory } from './categories';
import { categoryToWrite, groupToWrite } from './categoryChecks';
import { filedUnder } from './itemForm';
import { listItemPriceRows } from './items';
import { saveItem } from './itemWriters';
import { blankCategory, blankItem, type CategoryRecord, type ItemRecord, type PriceRow } from './records';

export { freshCompany, sql, type Row } from '../testing/companyFile';

export const count = async (table: string): Promise<number> => Number((await sql(`SELECT COUNT(*) AS n FROM ${table}`))[0].n);

export async function group(name: string): Promise<CategoryRecord> {
  const { record } = groupToWrite({ ...blankCategory(), cat_name: name }) as { record: CategoryRecord };
  expect(await insertCategory(record)).toBe(1);
  return record;
}

export async function category(name: string, parent: CategoryRecord): Promise<CategoryRecord> {
  const { record } = categoryToWrite({ ...blankCategory(), cat_name: name }, parent) as { record: CategoryRecord };
  expect(await insertCategory(record)).toBe(1);
  return record;
}

export async function item(name: string, under: CategoryRecord, fields: Partial<ItemRecord> = {}): Promise<ItemRecord> {
  const record = filedUnder({ ...blankItem(), item_name: name, ...fields }, under);
  expect(await saveItem(record)).toBe(record.id);
  return record;
}

/** The item's plain price row. */
export const plainRow = async (itemId: string): Promise<PriceRow> => (await listItemPriceRows(itemId))[0];

export interface VoucherLine {
  row: PriceRow;
  qty: number;
  value: number;
  active?: string;
}

let vouchers = 0;

/** A voucher header of the stock effect and its lines, as plain rows. */
export async function voucher(ioType: 'I' | 'O' | 'N', lines: readonly VoucherLine[], active = 'Y'): Promise<string> {
  const id = `V${++vouchers}`;
  await sql('INSERT INTO restro_vch_master (id, cid, io_type, is_active) VALUES (?, ?, ?, ?)', [id, currentCompanyId(), ioType, active]);
  let n = 0;
  for (const line of lines) {
    await sql(
      'INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, qnty_shipped, item_total_excl, is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)',
      [`${id}L${++n}`, currentCompanyId(), id, ioType, line.row.item_id, line.row.id, line.qty, line.value, line.active ?? 'Y'],
    );
  }
  return id;
}
