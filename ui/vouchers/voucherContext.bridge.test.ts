// The editing context against the real SQL service: scripted edits of a sale
// and a purchase with the books, the header and the registers checked after
// every action; numbering through first saves and overlapping actions; a
// refused step at every position of every action; deleted vouchers.
import { beforeEach, describe, expect, it } from 'vitest';
import { QueryBuilder, TableNames, updateRows } from '../db';
import { DefaultLedgerIds } from '../db/seeds';
import { useQuietBridge } from '../testing/quietBridge';
import { newVoucher } from './newVoucher';
import { type VoucherLineRecord, type VoucherMaster } from './records';
import { createVoucherContext, type VoucherContext } from './voucherContext';
import { softDeleteVoucherMaster, VoucherTexts } from './voucherStore';
import {
  COFFEE,
  RICE,
  TEA,
  costLine,
  expectBalancedBooks,
  expectHeaderOfLines,
  expectRegistersOfLines,
  freshCompany,
  postingsOf,
  refuse,
  rows,
  saleLine,
  snapshot,
  withQuantity,
} from './testing/voucherFixture';

useQuietBridge();

beforeEach(async () => {
  await freshCompany('X');
});

/** A context on a new voucher of the type, as a page opened on route id "0". */
async function opened(code: number): Promise<VoucherContext> {
  const ctx = createVoucherContext('0');
  await ctx.init(code);
  expect(ctx.getState().loadFailed).toBe(false);
  return ctx;
}

/** A context on the stored voucher, as a page opened on its id. */
async function reopened(id: string): Promise<VoucherContext> {
  const ctx = createVoucherContext(id);
  await ctx.init(105);
  await ctx.loadData();
  return ctx;
}

const state = (ctx: VoucherContext) => ctx.getState();

async function expectConsistent(ctx: VoucherContext, vchNo?: string): Promise<void> {
  const { master, items } = state(ctx);
  const stored = await expectHeaderOfLines(master.id);
  await expectBalancedBooks();
  await expectRegistersOfLines();
  const live = await rows(TableNames.RESTRO_VCH_ITEMS, 'master_id = ? AND is_active = ?', [master.id, 'Y']);
  expect(items.map((l) => l.id)).toEqual(live.map((l) => l.id));
  expect([stored.vch_no, stored.grand_total]).toEqual([master.vch_no, master.grand_total]);
  if (vchNo) expect(master.vch_no).toBe(vchNo);
}

type Build = (header: VoucherMaster, item: typeof TEA, qty: number | string) => VoucherLineRecord;

describe('a script of edits keeps the books, the header and the registers true', () => {
  it.each([
    { name: 'a sale', code: 105, build: ((h, item, qty) => saleLine(h, item, qty, 10500)) as Build },
    { name: 'a purchase', code: 107, build: ((h, item, qty) => costLine(h, item, qty, 4000)) as Build },
  ])('$name', async ({ code, build }) => {
    const ctx = await opened(code);
    const header = () => state(ctx).master;

    const first = build(header(), TEA, 2);
    expect(await ctx.addItem(header(), first)).toBe(1 + 1 + 1 + 8);
    const vchNo = header().vch_no;
    expect(vchNo).toMatch(/^\d{4}-\d{2}\/1$/);
    expect(first.id).toBe(state(ctx).items[0].id);
    await expectConsistent(ctx, vchNo);

    expect(await ctx.addItem(header(), build(header(), RICE, '1.5'))).toBe(11);
    await expectConsistent(ctx, vchNo);

    expect(await ctx.updateItem(header(), withQuantity(header(), state(ctx).items[0], 5))).toBe(11);
    await expectConsistent(ctx, vchNo);

    // The discount dialog: copies recalculated, taken into state, then stored.
    const { item_list, vch_master } = ctx.applyDisc(10, state(ctx).items.map((l) => ({ ...l })), { ...header() });
    ctx.setItems(item_list);
    ctx.setMaster(vch_master);
    expect(await ctx.updateAllItems(vch_master, item_list)).toBe(2 + 2 + 1 + 8);
    ctx.setMaster((await new QueryBuilder().from(TableNames.RESTRO_VCH_MASTER).get<VoucherMaster>(vch_master.id))!);
    await expectConsistent(ctx, vchNo);
    expect(state(ctx).master.disc_p).toBe(1000);

    expect(await ctx.deleteItem(header(), state(ctx).items[1])).toBe(11);
    await expectConsistent(ctx, vchNo);

    expect(await ctx.deleteItem(header(), state(ctx).items[0])).toBe(11);
    await expectConsistent(ctx, vchNo);
    expect([header().grand_total, header().item_total_excl, state(ctx).items]).toEqual([0, 0, []]);
    const posted = await postingsOf(header());
    expect([...posted.values()].map((p) => p.is_active)).toEqual(Array(8).fill('N'));

    expect(await ctx.addItem(header(), build(header(), COFFEE, 1))).toBe(11);
    await expectConsistent(ctx, vchNo);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toHaveLength(1);
    expect((await postingsOf(header())).size).toBe(8);
  });

  it('moves no stock for a voucher whose stock effect is N, and posts none for production', async () => {
    const order = await opened(113);
    expect(await order.addItem(state(order).master, saleLine(state(order).master, TEA, 4, 10500))).toBe(2);
    const made = await opened(115);
    expect(await made.addItem(state(made).master, costLine(state(made).master, RICE, 2, 1000))).toBe(3);
    const tea = await new QueryBuilder().from(TableNames.RESTRO_INVENTORY_PRICE_N_STK).get(TEA.id);
    expect(tea).toMatchObject({ outward_stock: 0, inward_stock: 0, closing_stock: 100 });
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
    await expectRegistersOfLines();
  });

  it('stores ticket lines after a first save of their header', async () => {
    const ctx = await opened(105);
    const h = state(ctx).master;
    const lines = [saleLine(h, TEA, 2, 10500), saleLine(h, COFFEE, 1, 15000), saleLine(h, RICE, '0.5', 8000)];
    expect(await ctx.addAllItems(lines, h)).toBe(3 + 3 + 1 + 8);
    expect(lines.every((l) => l.id.length === 20 && l.master_id === h.id)).toBe(true);
    expect(state(ctx).items.map((l) => l.id)).toEqual(lines.map((l) => l.id));
    await expectConsistent(ctx, `${h.fy}/1`);
    expect([...(await postingsOf(h)).values()].filter((p) => p.is_active === 'Y')).toHaveLength(5);
  });

  it('works out a discount without writing anything', async () => {
    const ctx = await opened(105);
    const h = { ...state(ctx).master };
    const line = saleLine(h, TEA, 2, 10000);
    const { item_list, vch_master } = ctx.applyDisc(12.5, [line], h);
    expect([h.disc_p, item_list[0], vch_master.disc_a]).toEqual([1250, line, line.cash_disc]);
    expect(line.cash_disc).toBeCloseTo(2380.952380952, 6);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toEqual([]);
  });
});

describe('numbering through the context', () => {
  it('numbers a first save by updateMaster once', async () => {
    const ctx = await opened(105);
    expect(await ctx.updateMaster({ ...state(ctx).master, ledger_name: 'ASHA' })).toBe(9);
    const number = state(ctx).master.vch_no;
    expect(await ctx.updateMaster({ ...state(ctx).master, ledger_phone: '98' })).toBe(9);
    expect(state(ctx).master).toMatchObject({ vch_no: number, ledger_name: 'ASHA', ledger_phone: '98' });
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toHaveLength(1);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toHaveLength(8);
  });

  it('gives two lines added together one header, one number and two lines', async () => {
    const ctx = await opened(105);
    const h = state(ctx).master;
    const answers = await Promise.all([ctx.addItem(h, saleLine(h, TEA, 1, 10500)), ctx.addItem(h, saleLine(h, COFFEE, 2, 15000))]);
    expect(answers).toEqual([11, 11]);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toHaveLength(1);
    expect(state(ctx).items).toHaveLength(2);
    await expectConsistent(ctx, `${h.fy}/1`);
  });

  it('gives two new vouchers of a group saved together two serials', async () => {
    const [a, b] = await Promise.all([opened(105), opened(102)]);
    const add = (ctx: VoucherContext) => ctx.addItem(state(ctx).master, saleLine(state(ctx).master, TEA, 1, 10500));
    expect(await Promise.all([add(a), add(b)])).toEqual([11, 11]);
    expect([state(a).master.sl_no, state(b).master.sl_no].sort()).toEqual([1, 2]);
    await expectBalancedBooks();
  });
});

describe('loading', () => {
  it('reopens an invoice with the ledgers of its setup row as they are now', async () => {
    const ctx = await opened(105);
    await ctx.addItem(state(ctx).master, saleLine(state(ctx).master, TEA, 2, 10500));
    expect(await updateRows(TableNames.APP_VOUCHER_SETUP, { ac_ledger_id: DefaultLedgerIds.INCOME }, { sl_no: 105 })).toBe(1);
    const again = await reopened(state(ctx).master.id);
    expect(state(again)).toMatchObject({ readOnly: false, loadFailed: false, vchType: { sl_no: 105 } });
    expect(state(again).master.ac_ledger_id).toBe(DefaultLedgerIds.INCOME);
    expect(await again.updateItem(state(again).master, withQuantity(state(again).master, state(again).items[0], 3))).toBe(11);
    expect((await postingsOf(state(again).master)).get(state(again).master.acid_accounts)).toMatchObject({ ledger_id: DefaultLedgerIds.INCOME, is_active: 'Y' });
    await expectConsistent(again);
  });

  it('opens the live voucher of a pid, or a new one carrying the pid', async () => {
    const panel = createVoucherContext('');
    await panel.initWithPid('PROD-1', 116);
    expect(state(panel).master).toMatchObject({ pid: 'PROD-1', vch_type: 116, sl_no: 0 });
    await panel.addItem(state(panel).master, costLine(state(panel).master, RICE, 1, 2000));
    const again = createVoucherContext('');
    await again.initWithPid('PROD-1', 116);
    expect([state(again).master.id, state(again).items.length]).toEqual([state(panel).master.id, 1]);
  });

  it('refuses every action after a failed load', async () => {
    const ctx = createVoucherContext('NO-SUCH-VOUCHER');
    await ctx.loadData();
    expect(state(ctx)).toMatchObject({ loadFailed: true, items: [], master: { id: '' } });
    const h = (await newVoucher(105)).master;
    expect(await ctx.addItem(h, saleLine(h, TEA, 1, 10500))).toBe(0);
    expect(await ctx.updateMaster(h)).toBe(0);
    expect(state(ctx).error).toBe(VoucherTexts.NOT_LOADED);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toEqual([]);
  });

  it('answers 0 for a line that is not among the lines, writing nothing', async () => {
    const ctx = await opened(105);
    const h = state(ctx).master;
    await ctx.addItem(h, saleLine(h, TEA, 1, 10500));
    const before = await snapshot();
    const stranger = { ...saleLine(state(ctx).master, TEA, 1, 10500), id: 'NOT-HERE' };
    expect([await ctx.updateItem(state(ctx).master, stranger), await ctx.deleteItem(state(ctx).master, stranger)]).toEqual([0, 0]);
    expect(await snapshot()).toEqual(before);
  });
});

type Action = {
  name: string;
  /** Makes the voucher the action works on; a stored sale with one line unless said. */
  stored: boolean;
  run: (ctx: VoucherContext) => Promise<number>;
};

const ACTIONS: Action[] = [
  { name: 'the first line', stored: false, run: (c) => c.addItem(state(c).master, saleLine(state(c).master, COFFEE, 1, 15000)) },
  { name: 'another line', stored: true, run: (c) => c.addItem(state(c).master, saleLine(state(c).master, COFFEE, 1, 15000)) },
  { name: 'a changed line', stored: true, run: (c) => c.updateItem(state(c).master, withQuantity(state(c).master, state(c).items[0], 4)) },
  { name: 'a removed line', stored: true, run: (c) => c.deleteItem(state(c).master, state(c).items[0]) },
  {
    name: 'a voucher discount',
    stored: true,
    run: async (c) => {
      const { item_list, vch_master } = c.applyDisc(5, state(c).items.map((l) => ({ ...l })), { ...state(c).master });
      const written = await c.updateAllItems(vch_master, item_list);
      // The dialog takes its copies into the context once they are stored.
      if (written > 0) {
        c.setItems(item_list);
        c.setMaster(vch_master);
      }
      return written;
    },
  },
  { name: 'ticket lines', stored: false, run: (c) => c.addAllItems([saleLine(state(c).master, TEA, 2, 10500), saleLine(state(c).master, COFFEE, 1, 15000)], state(c).master) },
  { name: 'the header', stored: true, run: (c) => c.updateMaster({ ...state(c).master, ext_charge: 2000 }) },
];

/** A refused step: the triggers that refuse it; a posting step refuses one row of the voucher. */
type Step = { name: string; table: string; when?: (h: VoucherMaster) => string };
const STEPS: Step[] = [
  { name: 'line', table: 'restro_vch_items' },
  { name: 'stock', table: 'restro_inventory_price_n_stk' },
  { name: 'header', table: 'restro_vch_master' },
  { name: 'first posting', table: 'app_ledger_account', when: (h) => `NEW.id = '${h.acid_party}'` },
  { name: 'eighth posting', table: 'app_ledger_account', when: (h) => `NEW.id = '${h.acid_round_off}'` },
];

const CASES = ACTIONS.flatMap((action) =>
  STEPS.filter((step) => !(action.name === 'the header' && (step.name === 'line' || step.name === 'stock'))).map((step) => ({ label: `${action.name}, ${step.name} refused`, action, step })),
);

describe('a refused step leaves tables and context as they were, and a retry succeeds', () => {
  it.each(CASES)('$label', async ({ action, step }) => {
    const ctx = await opened(105);
    if (action.stored) expect(await ctx.addItem(state(ctx).master, saleLine(state(ctx).master, TEA, 2, 10500))).toBe(11);
    const before = await snapshot();
    const seen = state(ctx);
    const when = step.when?.(seen.master) ?? '1';
    const drops = [
      await refuse(`refuse_insert_${step.table}`, `BEFORE INSERT ON ${step.table}`, when),
      await refuse(`refuse_update_${step.table}`, `BEFORE UPDATE ON ${step.table}`, when),
    ];
    expect(await action.run(ctx)).toBe(0);
    expect(state(ctx).error).toMatch(/refused/);
    expect(await snapshot()).toEqual(before);
    expect([state(ctx).items, state(ctx).master]).toEqual([seen.items, seen.master]);
    for (const drop of drops) await drop();
    expect(await action.run(ctx)).toBeGreaterThan(0);
    expect(state(ctx).error).toBe('');
    await expectConsistent(ctx);
  });
});

describe('a deleted voucher', () => {
  async function storedSale(): Promise<VoucherContext> {
    const ctx = await opened(105);
    await ctx.addItem(state(ctx).master, saleLine(state(ctx).master, TEA, 2, 10500));
    return ctx;
  }

  const everyAction = (ctx: VoucherContext) => {
    const h = state(ctx).master;
    const line = state(ctx).items[0];
    return [
      () => ctx.addItem(h, saleLine(h, COFFEE, 1, 15000)),
      () => ctx.updateItem(h, withQuantity(h, line, 5)),
      () => ctx.deleteItem(h, line),
      () => ctx.updateAllItems(h, [withQuantity(h, line, 6)]),
      () => ctx.addAllItems([saleLine(h, COFFEE, 1, 15000)], h),
      () => ctx.updateMaster({ ...h, ext_charge: 500 }),
    ];
  };

  async function expectRefusesAll(ctx: VoucherContext): Promise<void> {
    const before = await snapshot();
    for (const action of everyAction(ctx)) {
      expect(await action()).toBe(0);
      expect(state(ctx)).toMatchObject({ readOnly: true, error: VoucherTexts.DELETED });
    }
    expect(await snapshot()).toEqual(before);
    expect(await new QueryBuilder().from(TableNames.RESTRO_VCH_MASTER).get(state(ctx).master.id)).toMatchObject({ is_active: 'N' });
  }

  it('opens read-only when deleted before opening', async () => {
    const ctx = await storedSale();
    expect(await softDeleteVoucherMaster({ ...state(ctx).master })).toBe(1);
    const again = await reopened(state(ctx).master.id);
    expect(state(again)).toMatchObject({ readOnly: true, loadFailed: false });
    expect(state(again).items).toHaveLength(1);
    await expectRefusesAll(again);
  });

  it('refuses once deleted after opening, even when its number was given again', async () => {
    const ctx = await storedSale();
    expect(await softDeleteVoucherMaster({ ...state(ctx).master })).toBe(1);
    const next = await opened(101);
    await next.addItem(state(next).master, saleLine(state(next).master, TEA, 1, 10500));
    expect(state(next).master.vch_no).toBe(state(ctx).master.vch_no);
    expect(state(ctx).readOnly).toBe(false);
    await expectRefusesAll(ctx);
  });
});
