// The statements of the inventory's reads: their sources, filters, orders and limits.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { recordSqlAs, type RecordingSql } from '../db/testSupport';
import { listAddonGroups, listCategories, listCategoryGroups, listVariantGroups } from './categories';
import { firstPriceRow, listAddonPriceRows, listItemPriceRows, listMenuPriceRows, listPriceRows, searchItems } from './items';

let sql: RecordingSql;

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  sql = recordSqlAs('C1');
});

const PRICES = 'SELECT * FROM restro_inventory_price_n_stk';

describe('inventory reads', () => {
  it.each([
    ['listPriceRows', () => listPriceRows(), `${PRICES} WHERE is_active = 'Y' ORDER BY item_name ASC LIMIT 500`, []],
    ['listMenuPriceRows', () => listMenuPriceRows(), `${PRICES} WHERE item_type = ? AND is_active = 'Y' ORDER BY item_name ASC LIMIT 500`, [0]],
    ['listAddonPriceRows', () => listAddonPriceRows(), `${PRICES} WHERE item_type = ? AND is_active = 'Y' LIMIT 500`, [2]],
    ['listItemPriceRows', () => listItemPriceRows('I1'), `${PRICES} WHERE item_id = ? AND is_active = 'Y'`, ['I1']],
    ['firstPriceRow', () => firstPriceRow('I1'), `${PRICES} WHERE item_id = ?`, ['I1']],
    [
      'searchItems',
      () => searchItems('tik'),
      'SELECT * FROM view_inventory_master WHERE item_name like ? OR item_code like ? OR short_name LIKE ? LIMIT 20',
      ['%tik%', '%tik%', '%tik%'],
    ],
    ['listCategoryGroups', () => listCategoryGroups(), 'SELECT * FROM view_inventory_category WHERE p_id = ? ORDER BY cat_name ASC', ['1']],
    ['listCategories', () => listCategories(), 'SELECT * FROM view_inventory_category ORDER BY cat_name ASC', []],
    ['listVariantGroups', () => listVariantGroups(), 'SELECT * FROM restro_inventory_category WHERE cat_type = ? ORDER BY cat_name ASC', [1]],
    ['listAddonGroups', () => listAddonGroups(), 'SELECT * FROM restro_inventory_category WHERE cat_type = ? ORDER BY cat_name ASC', [2]],
  ])('%s', async (_name, read, query, values) => {
    await read();
    const selects = sql.sent.filter((c) => c.cmd === 'plugin:sql|select');
    expect(selects.map((c) => [c.args.query, c.args.values])).toEqual([[query, values]]);
  });

  it('puts the root in front of the groups, and answers empty lists when a read fails', async () => {
    expect((await listCategoryGroups()).map((g) => [g.id, g.cat_name])).toEqual([['1', 'PRIMARY']]);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    sql.onSelect = () => {
      throw new Error('no such table');
    };
    expect(await listPriceRows()).toEqual([]);
    expect(await listCategoryGroups()).toHaveLength(1);
  });
});
