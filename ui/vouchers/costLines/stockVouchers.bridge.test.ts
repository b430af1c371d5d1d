// Purchase, production and consumption lines as their editors build them,
// against the real SQL service: after every add, edit and removal of a
// scripted run the stock registers equal their recomputation from the live
// lines of live vouchers, the books balance, and the quantities move the
// register by what the lines say.
import { beforeEach, describe, expect, it } from 'vitest';
import { QueryBuilder, TableNames } from '../../db';
import type { PriceRow } from '../../inventory/records';
import { useQuietBridge } from '../../testing/quietBridge';
import { blankVoucherLine, type VoucherLineRecord } from '../records';
import { RICE, TEA, expectBalancedBooks, expectHeaderOfLines, expectRegistersOfLines, freshCompany, rows } from '../testing/voucherFixture';
import { createVoucherContext, type VoucherContext } from '../voucherContext';
import { buildCostLine, released, startingEntry, typed, type CostField, type CostSource } from './costLine';

useQuietBridge();
beforeEach(async () => {
  await freshCompany('STK');
});

const priceRow = (item: typeof RICE): PriceRow => ({ ...(item as unknown as PriceRow), item_type: 3, cost_incl_tax: 0, price_incl_tax: 0 });

/** The editor's fields after typing, then the line its SAVE builds and stores. */
async function save(ctx: VoucherContext, source: CostSource, fields: [CostField, string][]): Promise<number> {
  const rate = source.kind === 'new' ? source.row.gst_p + source.row.vat_p : source.line.gst_p + source.line.vat_p;
  let entry = startingEntry(source);
  for (const [field, value] of fields) entry = released(typed(entry, field, value, source.kind === 'new' ? source.row.unit_decimal : source.line.unit_scale), field, rate);
  const { master } = ctx.getState();
  const line = buildCostLine(source, blankVoucherLine(), master, entry);
  return source.kind === 'new' ? ctx.addItem(master, line) : ctx.updateItem(master, line);
}

const add = (ctx: VoucherContext, item: typeof RICE, qty: string, excl = '100') => save(ctx, { kind: 'new', row: priceRow(item) }, [['qty', qty], ['excl', excl]]);
const change = (ctx: VoucherContext, line: VoucherLineRecord, qty: string) => save(ctx, { kind: 'edit', line: { ...line } }, [['qty', qty]]);

async function register(id: string): Promise<{ closing_stock: number; inward_stock: number; outward_stock: number }> {
  return (await new QueryBuilder().from(TableNames.RESTRO_INVENTORY_PRICE_N_STK).get(id)) as never;
}

async function opened(code: number, pid = ''): Promise<VoucherContext> {
  const ctx = createVoucherContext(pid === '' ? '0' : pid);
  if (pid === '') await ctx.init(code);
  else await ctx.initWithPid(pid, code);
  return ctx;
}

async function expectTrue(...contexts: VoucherContext[]): Promise<void> {
  for (const ctx of contexts) if (ctx.getState().master.sl_no > 0) await expectHeaderOfLines(ctx.getState().master.id);
  await expectRegistersOfLines();
  await expectBalancedBooks();
}

describe('a scripted run of stock vouchers', () => {
  it('keeps every register equal to its lines', async () => {
    const purchase = await opened(107);
    expect(await add(purchase, RICE, '5')).toBe(11);
    expect(await register(RICE.id)).toMatchObject({ inward_stock: 5000, closing_stock: 5100 });
    expect(await add(purchase, TEA, '12', '8')).toBe(11);
    await expectTrue(purchase);
    const number = purchase.getState().master.vch_no;

    expect(await change(purchase, purchase.getState().items[0], '3')).toBe(11);
    expect(await register(RICE.id)).toMatchObject({ inward_stock: 3000, closing_stock: 3100 });
    await expectTrue(purchase);

    const pid = 'PAIR-1';
    const production = await opened(115, pid);
    const consumption = await opened(116, pid);
    expect(await add(production, TEA, '4', '20')).toBe(3);
    expect(consumption.getState().master.sl_no).toBe(0);
    expect(await add(consumption, RICE, '0.25', '90')).toBe(3);
    expect(await register(RICE.id)).toMatchObject({ outward_stock: 250, closing_stock: 2850 });
    await expectTrue(purchase, production, consumption);

    expect(await change(consumption, consumption.getState().items[0], '1.1')).toBe(3);
    expect(await add(consumption, TEA, '2', '8')).toBe(3);
    await expectTrue(consumption);

    const stored = await rows(TableNames.RESTRO_VCH_MASTER, 'pid = ?', [pid]);
    expect(stored.map((h) => [h.vch_type, h.vch_group]).sort()).toEqual([[115, 11], [116, 12]]);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT, 'vch_id IN (?, ?)', [production.getState().master.id, consumption.getState().master.id])).toEqual([]);

    for (const ctx of [production, purchase]) {
      while (ctx.getState().items.length > 0) {
        expect(await ctx.deleteItem(ctx.getState().master, ctx.getState().items[0])).toBeGreaterThan(0);
        await expectTrue(ctx);
      }
    }
    expect(purchase.getState().master).toMatchObject({ vch_no: number, grand_total: 0 });
    expect(production.getState().master.sl_no).toBeGreaterThan(0);
    expect(await register(TEA.id)).toMatchObject({ inward_stock: 0, outward_stock: 2, closing_stock: 98 });
  });
});
