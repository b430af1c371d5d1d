// The stock IO reads against the real SQL service: which voucher lines fall
// inside a period and which count in the opening, that deleted vouchers and
// removed lines are gone, that vouchers without stock effect count in
// neither sum, and that production and consumption show with their names.
import { beforeEach, describe, expect, it } from 'vitest';
import { openCompanyDb } from '../../db';
import { useQuietBridge } from '../../testing/quietBridge';
import type { Period } from '../../frame/period';
import { RICE, TEA, costLine, freshCompany } from '../testing/voucherFixture';
import { createVoucherContext, type VoucherContext } from '../voucherContext';
import { softDeleteVoucherMaster } from '../voucherStore';
import { listItemMovements, readItemStockIo, stockIoSummary } from './stockIo';

useQuietBridge();
beforeEach(async () => {
  await freshCompany('SIO');
});

const DAY = 86_400_000;
const FROM = new Date(2025, 5, 1).getTime();
const TO = new Date(2025, 5, 30, 23, 59, 59, 999).getTime();
const PERIOD: Period = [FROM, TO];

/** The summary as the grouping of view_vch_items itself gives it. */
async function viewGrouped([from, to]: Period): Promise<unknown[]> {
  const group = 'item_id, item_name, item_code, variant_group, variant_name, group_name, cat_name, unit, unit_decimal';
  const db = await openCompanyDb();
  return db!.select(
    `SELECT ${group}, coalesce(sum(CASE WHEN io_type = 'I' THEN qnty_shipped END), 0) AS in_qnty, coalesce(sum(CASE WHEN io_type = 'I' THEN item_total_excl END), 0) AS in_value, ` +
      `coalesce(sum(CASE WHEN io_type = 'O' THEN qnty_shipped END), 0) AS out_qnty, coalesce(sum(CASE WHEN io_type = 'O' THEN item_total_excl END), 0) AS out_value ` +
      `FROM view_vch_items WHERE long_date >= ? AND long_date <= ? GROUP BY ${group} ORDER BY item_name ASC`,
    [from, to],
  );
}

/** A stored voucher of the type dated `date` with one line of `qty` of the item. */
async function voucherOn(code: number, date: number, item: typeof RICE, qty: string): Promise<VoucherContext> {
  const ctx = createVoucherContext('0');
  await ctx.init(code);
  const header = { ...ctx.getState().master, long_date: date };
  expect(await ctx.addItem(header, costLine(header, item, qty, 1000))).toBeGreaterThan(0);
  return ctx;
}

describe('the period of the stock IO reads', () => {
  it('counts each line where its date and state put it', async () => {
    const cases = [
      { name: 'first millisecond', code: 107, date: FROM, qty: '1.5', where: 'inside' },
      { name: 'one millisecond before', code: 107, date: FROM - 1, qty: '2', where: 'opening' },
      { name: 'last millisecond', code: 116, date: TO, qty: '0.5', where: 'inside' },
      { name: 'one millisecond after', code: 107, date: TO + 1, qty: '9', where: 'nowhere' },
      { name: 'production mid-period', code: 115, date: FROM + 3 * DAY, qty: '2', where: 'inside' },
      { name: 'a voucher without stock effect', code: 113, date: FROM + 4 * DAY, qty: '7', where: 'listed' },
      { name: 'a deleted voucher', code: 107, date: FROM + 5 * DAY, qty: '11', where: 'deleted' },
      { name: 'a removed line', code: 107, date: FROM + 6 * DAY, qty: '13', where: 'removed' },
    ] as const;
    const ids = new Map<string, string>();
    for (const c of cases) {
      const ctx = await voucherOn(c.code, c.date, RICE, c.qty);
      const { master, items } = ctx.getState();
      ids.set(c.name, master.id);
      if (c.where === 'deleted') expect(await softDeleteVoucherMaster({ ...master })).toBe(1);
      if (c.where === 'removed') expect(await ctx.deleteItem(master, items[0])).toBeGreaterThan(0);
    }
    await voucherOn(107, FROM + DAY, TEA, '4');

    const movements = await listItemMovements(RICE.item_id, PERIOD);
    const expected = cases.filter((c) => c.where === 'inside' || c.where === 'listed').sort((a, b) => a.date - b.date);
    expect(movements.map((m) => m.master_id)).toEqual(expected.map((c) => ids.get(c.name)));
    expect(movements.map((m) => [m.vch_type_name, m.io_type])).toEqual([
      ['PURCHASE', 'I'],
      ['PRODUCTION', 'I'],
      ['SALES ORDER', 'N'],
      ['CONSUMPTION', 'O'],
    ]);

    // Opening: 100 stock units of opening stock and the 2 KG bought the millisecond before.
    const { figures } = await readItemStockIo(RICE.item_id, PERIOD);
    expect(figures).toEqual({ opening: 2100, inward: 3500, outward: 500, closing: 5100, unit: 'KG', decimals: 3 });

    const summary = await stockIoSummary(PERIOD);
    expect(summary).toEqual(await viewGrouped(PERIOD));
    expect(summary.map((r) => [r.item_name, r.in_qnty, r.in_value, r.out_qnty, r.out_value])).toEqual([
      ['RICE', 3500, 3500, 500, 500],
      ['TEA', 4, 4000, 0, 0],
    ]);
  });

  it('finds nothing for a period whose start is after its end', async () => {
    await voucherOn(107, FROM, RICE, '1');
    expect(await listItemMovements(RICE.item_id, [TO, FROM])).toEqual([]);
    expect(await stockIoSummary([TO, FROM])).toEqual([]);
  });
});
