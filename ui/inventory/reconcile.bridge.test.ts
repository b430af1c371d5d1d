// @vitest-environment jsdom
// The stock register rebuilt from vouchers against the real SQL service,
// over vouchers stored as plain rows; and a rebuild that cannot write every
// row changes none, with the dialog saying which item.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useQuietBridge } from '../testing/quietBridge';
import { everyTable } from '../testing/refusedSteps';
import { category, freshCompany, group, item, plainRow, sql, voucher, type Row } from './bridgeFixture';
import { itemsOf, listStockRows, searchStockRows, stockQty } from './closingStock';
import { deactivatePriceRow, savePriceRows } from './itemWriters';
import { newPageRow } from './pricing';
import type { PriceRow } from './records';
import { StockReconcileDialog } from './StockReconcileDialog';
import { ReconcileFailed, reconcileItemStock, reconcileItems } from './stockReconcile';

useQuietBridge();
afterEach(cleanup);

const REGISTER = 'id, opening_stock, opening_value, inward_stock, inward_value, outward_stock, outward_value, closing_stock, closing_value';
const registers = (): Promise<Row[]> => sql(`SELECT ${REGISTER} FROM restro_inventory_price_n_stk ORDER BY id`);

let flour: PriceRow;
let sugar: PriceRow;
let sugarBulk: PriceRow;
let tea: PriceRow;

beforeEach(async () => {
  await freshCompany('STK');
  const stores = await category('STORES', await group('KITCHEN'));
  const raw = { item_type: 3, item_type_name: 'RAW-MATERIAL', unit: 'KG' };
  flour = await plainRow((await item('FLOUR', stores, raw)).id);
  const sugarItem = await item('SUGAR', stores, raw);
  sugar = await plainRow(sugarItem.id);
  expect(await savePriceRows(sugarItem.id, [sugar, { ...newPageRow(), variant_group: 'V1', variant_name: 'BULK' }], sugarItem)).toBe(2);
  sugarBulk = (await sql('SELECT * FROM restro_inventory_price_n_stk WHERE variant_name = ?', ['BULK']))[0] as PriceRow;
  tea = await plainRow((await item('TEA', stores, raw)).id);
});

describe('rebuilding the register', () => {
  it('sums live lines of live vouchers by direction, and counts nothing else', async () => {
    // The case of a purchase of 5 KG and a sale of 1.5 KG.
    await voucher('I', [{ row: flour, qty: 5000, value: 100000 }]);
    await voucher('O', [{ row: flour, qty: 1500, value: 45000 }]);
    // None of these count: a deleted sale, a deleted line, a line of no stock effect.
    await voucher('O', [{ row: flour, qty: 1000, value: 30000 }], 'N');
    await voucher('O', [{ row: flour, qty: 700, value: 1 }, { row: sugar, qty: 200, value: 5000, active: 'N' }]);
    await voucher('N', [{ row: sugar, qty: 900, value: 9000 }]);
    await voucher('I', [{ row: sugarBulk, qty: 10000, value: 50000 }]);
    // A line of a price row that is then deleted counts nowhere.
    await voucher('I', [{ row: tea, qty: 3000, value: 60000 }]);
    expect(await deactivatePriceRow(tea.id)).toBe(1);
    // Figures out of step, and an opening that stays.
    await sql('UPDATE restro_inventory_price_n_stk SET opening_stock = 250, opening_value = 500, inward_stock = 9, closing_stock = 9, closing_value = 7 WHERE id = ?', [sugar.id]);
    await sql('UPDATE restro_inventory_price_n_stk SET inward_stock = 1, closing_stock = 1 WHERE id = ?', [tea.id]);

    const items = itemsOf(await listStockRows());
    const counted: number[] = [];
    expect(await reconcileItems([...items, { id: tea.item_id, item_name: 'TEA' }], (n) => counted.push(n))).toBe(3);
    // The last item counts only after the commit.
    expect(counted.at(-1)).toBe(items.length + 1);
    expect(Math.max(...counted.slice(0, -1))).toBe(items.length);
    const byId = new Map((await registers()).map((r) => [r.id, r]));
    expect(byId.get(flour.id)).toMatchObject({ inward_stock: 5000, inward_value: 100000, outward_stock: 2200, outward_value: 45001, closing_stock: 2800, closing_value: 54999 });
    expect(byId.get(sugar.id)).toMatchObject({ inward_stock: 0, inward_value: 0, outward_stock: 0, outward_value: 0, closing_stock: 250, closing_value: 500 });
    expect(byId.get(sugarBulk.id)).toMatchObject({ inward_stock: 10000, closing_stock: 10000, closing_value: 50000 });
    expect(byId.get(tea.id)).toMatchObject({ inward_stock: 1, closing_stock: 1 });
  });

  it('reconciles one item from the row menu: 3.500 KG and a value of 550.00', async () => {
    await voucher('I', [{ row: flour, qty: 5000, value: 100000 }]);
    await voucher('O', [{ row: flour, qty: 1500, value: 45000 }]);
    const stamps = () => sql('SELECT modify_on, modify_by, update_on FROM restro_inventory_price_n_stk WHERE id = ?', [flour.id]);
    const stamped = await stamps();
    expect(await reconcileItemStock(flour.item_id)).toBe(1);
    const [row] = await searchStockRows(' flo ');
    expect(row).toMatchObject({ closing_stock: 3500, closing_value: 55000 });
    expect(stockQty(row, 'closing_stock')).toBe('3.500 KG');
    // Nothing else of the row changes, not even its change time.
    expect(await stamps()).toEqual(stamped);
  });

  it('a row that cannot be written leaves every register as it was, and the dialog names the item', async () => {
    await voucher('I', [{ row: flour, qty: 5000, value: 100000 }, { row: sugar, qty: 1000, value: 2000 }, { row: tea, qty: 10, value: 10 }]);
    const before = await registers();
    const everyTableBefore = await everyTable();
    // The third of the four rows is refused.
    await sql(`CREATE TRIGGER refuse_register BEFORE UPDATE ON restro_inventory_price_n_stk WHEN OLD.id = '${sugarBulk.id}' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    const items = itemsOf(await listStockRows());
    expect(items.map((i) => i.item_name)).toEqual(expect.arrayContaining(['FLOUR', 'SUGAR', 'TEA']));

    const counted: number[] = [];
    const failure = await reconcileItems(items, (n) => counted.push(n)).catch((e: unknown) => e);
    // Nothing was reconciled, so the count never reached the items.
    expect(Math.max(...counted)).toBe(items.length - 1);
    expect(failure).toBeInstanceOf(ReconcileFailed);
    expect((failure as ReconcileFailed).item?.item_name).toBe('SUGAR');
    expect(await reconcileItemStock(sugar.item_id)).toBe(0);
    expect(await registers()).toEqual(before);
    expect(await everyTable()).toEqual(everyTableBefore);

    let closed = 0;
    let done = 0;
    render(createElement(StockReconcileDialog, { open: true, items, onClose: () => closed++, onDone: () => done++ }));
    fireEvent.click(screen.getByText('START RECONCILIATION'));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toMatch(/^Could not reconcile SUGAR: .*refused\. No stock figure was changed\.$/));
    expect(await registers()).toEqual(before);
    expect([closed, done]).toEqual([0, 0]);

    // Once the row can be written again, the same run goes through.
    await sql('DROP TRIGGER refuse_register');
    fireEvent.click(screen.getByText('START RECONCILIATION'));
    await waitFor(() => expect(done).toBe(1));
    expect((await registers()).find((r) => r.id === sugar.id)).toMatchObject({ inward_stock: 1000, closing_stock: 1000 });
  });
});
