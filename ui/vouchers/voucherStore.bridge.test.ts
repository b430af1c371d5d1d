// The voucher store, numbering, setup rows, stock statements and postings
// against the real SQL service, on a freshly upgraded company file.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QueryBuilder, TableNames, insertRow, updateRows } from '../db';
import { financialYearOf, formatDate } from '../db/formats';
import { DefaultLedgerIds } from '../db/seeds';
import { useQuietBridge } from '../testing/quietBridge';
import { LEDGER_NOT_FOUND, LedgerPosting, postTwoSided } from '../accounts/ledgerPosting';
import { DRAWN_ID_FIELDS, newVoucher } from './newVoucher';
import { nextVoucherNumber } from './numbering';
import { blankVoucherLine, blankVoucherMaster, type VoucherMaster } from './records';
import { getVoucherSetup } from './setup';
import { applyStockNewLine, updateInwardStock, updateOutwardStock } from './stockMoves';
import { computeVoucherTotals } from './totals';
import { postVoucher } from './voucherPostings';
import {
  findVoucherByPid,
  getVoucherMaster,
  insertVoucherLine,
  insertVoucherMaster,
  listVoucherLines,
  softDeleteVoucherLine,
  softDeleteVoucherMaster,
  updateVoucherLine,
  upsertVoucherMaster,
} from './voucherStore';
import { COFFEE, RICE, TEA, costLine, expectBalancedBooks, freshCompany, postingsOf, refuse, rows, saleLine } from './testing/voucherFixture';

useQuietBridge();
let company = '';

beforeEach(async () => {
  company = await freshCompany('S');
});
afterEach(() => vi.useRealTimers());

const at = (y: number, m: number, d: number, h = 12, min = 0) => new Date(y, m - 1, d, h, min).getTime();

async function storedHeader(group: number, fy: string, serial: number, active = 'Y'): Promise<void> {
  const header = { ...blankVoucherMaster(), id: `H-${group}-${fy}-${serial}-${active}`, cid: company, vch_group: group, fy, sl_no: serial, vch_no: `${fy}/${serial}`, is_active: active };
  expect(await insertRow(TableNames.RESTRO_VCH_MASTER, header)).toBe(1);
}

describe('setup rows and new vouchers', () => {
  it('makes a counter sale from its seeded setup row, named TAKE-AWAY, with the default ledgers', async () => {
    const { master, vType } = await newVoucher(102);
    expect(vType).toMatchObject({ sl_no: 102, vch_name: 'TAKE-AWAY', pid: 1, stock: 'O' });
    expect(master).toMatchObject({
      cid: company,
      vch_group: 1,
      vch_type: 102,
      vch_type_name: 'TAKE-AWAY',
      io_type: 'O',
      sl_no: 0,
      vch_no: '',
      ledger_id: DefaultLedgerIds.CUSTOMER,
      ledger_name: '',
      ac_ledger_id: DefaultLedgerIds.SALES_AC,
      gst_ledger_id: DefaultLedgerIds.GST,
      schrg_ledger_id: DefaultLedgerIds.SRVICE_CHARGE,
      rcpt_cash_ledger_id: DefaultLedgerIds.CASH,
      create_by: 'U1',
      update_on: 0,
      is_active: 'Y',
    });
    const ids = [master.id, ...DRAWN_ID_FIELDS.map((f) => master[f])];
    expect(new Set(ids).size).toBe(16);
    expect(ids.every((id) => /^[A-Za-z0-9]{20}$/.test(id))).toBe(true);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toEqual([]);
  });

  it('takes the year, the date and the stamps from one clock reading at the turn of the year', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    const lastMoment = new Date(2026, 2, 31, 23, 59, 59, 999).getTime();
    vi.setSystemTime(lastMoment);
    const { master } = await newVoucher(107);
    expect([master.fy, master.long_date, master.str_date, master.create_on]).toEqual(['2025-26', master.long_date, formatDate(master.long_date), master.long_date]);
    expect(master.fy).toBe(financialYearOf(master.long_date));
  });

  it('refuses a type without a setup row, writing nothing', async () => {
    expect(await updateRows(TableNames.APP_VOUCHER_SETUP, { sl_no: 999 }, { sl_no: 110 })).toBe(1);
    expect(await getVoucherSetup(110)).toBeNull();
    await expect(newVoucher(110)).rejects.toThrow(/no setup row/);
    await expect(newVoucher(137)).rejects.toThrow(/no setup row/);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toEqual([]);
  });
});

describe('numbering', () => {
  it.each([
    { name: "a group's first voucher of the year", stored: [], code: 105, now: at(2025, 6, 1), vchNo: '2025-26/1' },
    { name: 'the six sales types share one series', stored: [[1, '2025-26', 1], [1, '2025-26', 2]], code: 136, now: at(2025, 6, 1), vchNo: '2025-26/3' },
    { name: 'a take-away continues the dine-in series', stored: [[1, '2025-26', 7]], code: 102, now: at(2025, 6, 1), vchNo: '2025-26/8' },
    { name: 'purchases own their series', stored: [[1, '2025-26', 7]], code: 107, now: at(2025, 6, 1), vchNo: '2025-26/1' },
    { name: 'production owns its series', stored: [[3, '2025-26', 4], [12, '2025-26', 2]], code: 115, now: at(2025, 6, 1), vchNo: '2025-26/1' },
    { name: 'consumption owns its series', stored: [[11, '2025-26', 4], [12, '2025-26', 2]], code: 116, now: at(2025, 6, 1), vchNo: '2025-26/3' },
    { name: 'a deleted top serial is given again', stored: [[1, '2025-26', 1], [1, '2025-26', 2, 'N']], code: 101, now: at(2025, 6, 1), vchNo: '2025-26/2' },
    { name: "other years' vouchers are ignored", stored: [[1, '2024-25', 40], [1, '2026-27', 9]], code: 101, now: at(2025, 6, 1), vchNo: '2025-26/1' },
    { name: '1 April starts the series again', stored: [[1, '2025-26', 12]], code: 101, now: at(2026, 4, 1, 0, 0), vchNo: '2026-27/1' },
  ] as { name: string; stored: [number, string, number, string?][]; code: number; now: number; vchNo: string }[])('$name', async ({ stored, code, now, vchNo }) => {
    for (const [group, fy, serial, active] of stored) await storedHeader(group, fy, serial, active);
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(now);
    const { master } = await newVoucher(code);
    expect((await nextVoucherNumber(master)).vchNo).toBe(vchNo);
    expect(await insertVoucherMaster(master)).toBe(1);
    expect(`${master.fy}/${master.sl_no}`).toBe(vchNo);
    expect(await getVoucherMaster(master.id)).toMatchObject({ vch_no: vchNo, sl_no: master.sl_no, create_by: 'U1', cid: company });
  });

  it('gives two new vouchers of a group stored together two serials', async () => {
    const [a, b] = await Promise.all([newVoucher(105), newVoucher(101)]);
    expect(await Promise.all([insertVoucherMaster(a.master), upsertVoucherMaster(b.master)])).toEqual([1, 1]);
    expect([a.master.sl_no, b.master.sl_no].sort()).toEqual([1, 2]);
  });

  it('numbers a lineless header once when it is upserted, and keeps the stored number on later upserts', async () => {
    const { master } = await newVoucher(105);
    expect(await upsertVoucherMaster(master)).toBe(1);
    const first = master.vch_no;
    // A copy that never learnt its number must not take another one.
    const stale = { ...master, sl_no: 0, vch_no: '', ledger_name: 'ASHA' };
    expect(await upsertVoucherMaster(stale)).toBe(1);
    expect([stale.vch_no, (await getVoucherMaster(master.id))?.vch_no, (await getVoucherMaster(master.id))?.ledger_name]).toEqual([first, first, 'ASHA']);
    expect(await rows(TableNames.RESTRO_VCH_MASTER)).toHaveLength(1);
  });

  it('leaves a header unnumbered when its insert fails, and never revives a deleted header', async () => {
    const { master } = await newVoucher(105);
    const drop = await refuse('no_headers', 'BEFORE INSERT ON restro_vch_master');
    expect(await insertVoucherMaster(master)).toBe(0);
    expect([master.sl_no, master.vch_no, master.create_on > 0]).toEqual([0, '', true]);
    await drop();
    expect(await insertVoucherMaster(master)).toBe(1);
    expect(await softDeleteVoucherMaster({ ...master })).toBe(1);
    expect(await upsertVoucherMaster({ ...master })).toBe(0);
    expect(await getVoucherMaster(master.id)).toMatchObject({ is_active: 'N' });
  });
});

describe('voucher lines', () => {
  it('inserts with a new id, lists live lines in storage order, and updates is_active as the line carries it', async () => {
    const { master } = await newVoucher(105);
    const a = saleLine(master, TEA, 2, 10000);
    const b = saleLine(master, COFFEE, 1, 15000);
    a.id = 'GIVEN';
    expect([await insertVoucherLine(a), await insertVoucherLine(b)]).toEqual([1, 1]);
    expect(a.id).not.toBe('GIVEN');
    expect(a).toMatchObject({ cid: company, create_by: 'U1', update_on: 0, is_active: 'Y', master_id: master.id });
    expect((await listVoucherLines(master.id)).map((l) => l.id)).toEqual([a.id, b.id]);
    expect(await updateVoucherLine({ ...a, is_active: 'N' })).toBe(1);
    expect((await listVoucherLines(master.id)).map((l) => l.id)).toEqual([b.id]);
    expect(await updateVoucherLine({ ...a, is_active: 'Y', qnty_billed: 3 })).toBe(1);
    expect((await listVoucherLines(master.id)).map((l) => [l.id, l.qnty_billed])).toEqual([[a.id, 3], [b.id, 1]]);
    expect(await softDeleteVoucherLine(b.id)).toBe(1);
    expect(await updateVoucherLine({ ...blankVoucherLine(), id: 'NO-SUCH-LINE' })).toBe(0);
    expect((await listVoucherLines(master.id)).map((l) => l.id)).toEqual([a.id]);
  });

  it('finds the live voucher of a pid and type', async () => {
    const { master } = await newVoucher(116);
    master.pid = 'PRODUCTION-1';
    expect(await insertVoucherMaster(master)).toBe(1);
    expect((await findVoucherByPid('PRODUCTION-1', 116))?.id).toBe(master.id);
    expect(await findVoucherByPid('PRODUCTION-1', 115)).toBeNull();
    expect(await softDeleteVoucherMaster(master)).toBe(1);
    expect(await findVoucherByPid('PRODUCTION-1', 116)).toBeNull();
    expect(await getVoucherMaster(master.id)).toMatchObject({ is_active: 'N' });
    expect(await getVoucherMaster('NONE')).toBeNull();
  });
});

describe('stock statements', () => {
  const register = async (id: string) =>
    (await new QueryBuilder().from(TableNames.RESTRO_INVENTORY_PRICE_N_STK).select('inward_stock, inward_value, outward_stock, outward_value, closing_stock, closing_value').where('id = ?', [id]).getRow())!;

  it('moves inward and outward quantities and values, and back', async () => {
    expect(await updateInwardStock(RICE.id, 2500, 40000, true)).toBe(1);
    expect(await register(RICE.id)).toEqual({ inward_stock: 2500, inward_value: 40000, outward_stock: 0, outward_value: 0, closing_stock: 2600, closing_value: 45000 });
    expect(await updateOutwardStock(RICE.id, 3, 300, false)).toBe(1);
    expect(await updateOutwardStock(RICE.id, 1, 100, true)).toBe(1);
    expect(await updateInwardStock(RICE.id, 500, 1000, false)).toBe(1);
    expect(await register(RICE.id)).toEqual({ inward_stock: 2000, inward_value: 39000, outward_stock: 2, outward_value: 200, closing_stock: 2098, closing_value: 43800 });
  });

  it('moves nothing for the stock effect N and answers 0 for an unknown price row', async () => {
    const line = { pricing_id: TEA.id, qnty_shipped: 3, item_total_excl: 300 };
    expect(await applyStockNewLine({ io_type: 'N' }, line)).toBe(0);
    expect(await applyStockNewLine({ io_type: 'O' }, { ...line, pricing_id: 'NO-ROW' })).toBe(0);
    expect(await register(TEA.id)).toMatchObject({ outward_stock: 0, closing_stock: 100 });
  });
});

describe('postings', () => {
  /** A header of the type with the totals of `lines` made by `build`. */
  async function header(code: number, build: (m: VoucherMaster) => ReturnType<typeof saleLine>[], extra: Partial<VoucherMaster> = {}): Promise<VoucherMaster> {
    const { master } = await newVoucher(code);
    const h = { ...master, ...extra };
    return computeVoucherTotals(build(h), h);
  }

  const amounts = (p: Map<string, Record<string, unknown>>, id: string) => {
    const r = p.get(id)!;
    return [r.ledger_id, r.debit, r.credit, r.crdr, r.is_active];
  };

  it('posts a dine-in sale: the customer debited, sales, GST and rounding credited, the rest dead', async () => {
    const h = await header(105, (m) => [saleLine({ ...m, disc_p: 1000 }, TEA, 2, 10000)], { disc_p: 1000 });
    expect(await postVoucher(h)).toBe(8);
    const p = await postingsOf(h);
    expect(p.size).toBe(8);
    expect(amounts(p, h.acid_party)).toEqual([DefaultLedgerIds.CUSTOMER, 18000, 0, 'Dr', 'Y']);
    const sales = p.get(h.acid_accounts)!;
    expect([sales.ledger_id, sales.debit, sales.crdr, sales.is_active]).toEqual([DefaultLedgerIds.SALES_AC, 0, 'Cr', 'Y']);
    expect(Math.abs(Number(sales.credit) - 17142.857142857) < 1e-6 && Math.abs(Number(sales.balance) + 17142.857142857) < 1e-6).toBe(true);
    expect(amounts(p, h.acid_gst)).toEqual([DefaultLedgerIds.GST, 0, 857, 'Cr', 'Y']);
    expect(Math.abs(Number(p.get(h.acid_round_off)!.credit) - 0.142857142857) < 1e-6).toBe(true);
    for (const id of [h.acid_vat, h.acid_scharge, h.acid_ext_charge, h.acid_adjustment]) expect(p.get(id)).toMatchObject({ debit: 0, credit: 0, is_active: 'N' });
    expect(p.get(h.acid_party)).toMatchObject({ vch_id: h.id, vch_type_id: 105, vch_group_id: 1, vch_type: 'DINE-IN', vch_group: '1', particulars: 'SALES', long_date: h.long_date, str_date: h.str_date, cid: company, create_by: 'U1' });
    await expectBalancedBooks();
  });

  it('debits the adjustment and credits the extra charge of a sale', async () => {
    const h = await header(105, (m) => [saleLine({ ...m, disc_p: 1000 }, TEA, 2, 10000)], { disc_p: 1000, ext_charge: 1000, adjustment: 500 });
    expect(await postVoucher(h)).toBe(8);
    const p = await postingsOf(h);
    expect(amounts(p, h.acid_adjustment)).toEqual([DefaultLedgerIds.ADJUSTMENT, 500, 0, 'Dr', 'Y']);
    expect(amounts(p, h.acid_ext_charge)).toEqual([DefaultLedgerIds.EXTRA_CHRG, 0, 1000, 'Cr', 'Y']);
    expect(amounts(p, h.acid_party)).toEqual([DefaultLedgerIds.CUSTOMER, 18500, 0, 'Dr', 'Y']);
    await expectBalancedBooks();
  });

  it('writes a negative rounding as a live negative credit with a positive balance', async () => {
    const h = await header(101, (m) => [saleLine(m, COFFEE, 3, 10500)]);
    expect(await postVoucher(h)).toBe(8);
    const roundOff = (await postingsOf(h)).get(h.acid_round_off)!;
    expect([roundOff.crdr, roundOff.is_active, Number(roundOff.credit) < 0, Number(roundOff.balance) > 0]).toEqual(['Cr', 'Y', true, true]);
    expect(Math.abs(Number(roundOff.credit) + 0.363636364)).toBeLessThan(1e-6);
    await expectBalancedBooks();
  });

  it('keeps eight rows for a purchase posted twice, with the second amounts and reversed sides', async () => {
    const first = await header(107, (m) => [costLine(m, TEA, 10, 5000)]);
    expect(await postVoucher(first)).toBe(8);
    const second = computeVoucherTotals([costLine(first, TEA, 4, 5000)], first);
    expect(await postVoucher(second)).toBe(8);
    const p = await postingsOf(second);
    expect(p.size).toBe(8);
    expect(amounts(p, second.acid_party)).toEqual([DefaultLedgerIds.SUPPLIER, 0, 21000, 'Cr', 'Y']);
    expect(amounts(p, second.acid_accounts)).toEqual([DefaultLedgerIds.PURCHASE_AC, 20000, 0, 'Dr', 'Y']);
    expect(amounts(p, second.acid_gst)).toEqual([DefaultLedgerIds.GST, 1000, 0, 'Dr', 'Y']);
    expect(p.get(second.acid_party)).toMatchObject({ particulars: 'PURCHASE', vch_type: 'PURCHASE', vch_group: '3' });
    await expectBalancedBooks();
  });

  it('posts nothing for production and consumption, and all-or-nothing for a sale', async () => {
    expect(await postVoucher(await header(115, (m) => [costLine(m, TEA, 1, 100)]))).toBe(0);
    expect(await postVoucher(await header(116, (m) => [costLine(m, TEA, 1, 100)]))).toBe(0);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
    const h = await header(105, (m) => [saleLine(m, TEA, 1, 10500)]);
    const drop = await refuse('no_round_off', 'BEFORE INSERT ON app_ledger_account', `NEW.id = '${h.acid_round_off}'`);
    expect(await postVoucher(h)).toBe(0);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);
    await drop();
    expect(await postVoucher(h)).toBe(8);
  });

  it('posts an account voucher on two sides, resolving both ledgers before writing', async () => {
    const voucher = { id: 'AV1', vch_type: 122, vch_group: 18, vch_type_name: 'PAYMENT', vch_no: '2025-26/1', long_date: at(2025, 8, 15), amount: 25000, acid_dr: 'ACID-DR', acid_cr: 'ACID-CR', dr_ledger_id: DefaultLedgerIds.EXPENSE, cr_ledger_id: DefaultLedgerIds.CASH, dr_ledger_name: 'EXPENSE', cr_ledger_name: 'CASH', particulars: '', note: 'tea leaves' };
    await expect(postTwoSided({ ...voucher, cr_ledger_id: 'NO-LEDGER' })).rejects.toThrow(LEDGER_NOT_FOUND);
    await expect(postTwoSided(voucher, 'NO-LEDGER')).rejects.toThrow(LEDGER_NOT_FOUND);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toEqual([]);

    expect(await postTwoSided(voucher)).toEqual({ drResp: 1, crResp: 1 });
    expect(await postTwoSided({ ...voucher, amount: 30000 }, DefaultLedgerIds.INCOME)).toEqual({ drResp: 1, crResp: 1 });
    const p = new Map((await rows(TableNames.APP_LEDGER_ACCOUNT)).map((r) => [r.id, r]));
    expect(p.size).toBe(2);
    expect(p.get('ACID-DR')).toMatchObject({ ledger_id: DefaultLedgerIds.INCOME, ledger_name: 'INCOME', group_id: 6, debit: 30000, credit: 0, crdr: 'Dr', particulars: 'CASH', note: 'tea leaves', vch_type: 'PAYMENT', vch_group: '18', int_date: 20250815, year_month: 202508, str_date: '15-08-2025' });
    expect(p.get('ACID-CR')).toMatchObject({ ledger_id: DefaultLedgerIds.CASH, ledger_name: 'CASH', debit: 0, credit: 30000, balance: -30000, crdr: 'Cr', particulars: 'EXPENSE' });
    await expectBalancedBooks();
  });

  it('saves a posting by update, else by insert, keeping its creation stamps', async () => {
    const posting = new LedgerPosting({ create_by: 'SOMEONE', create_on: 5 }).setId('ROW-1').setLedgerId(DefaultLedgerIds.CASH).setDebit(700);
    expect(await posting.save()).toBe(1);
    expect(await posting.setDebit('').save()).toBe(1);
    expect(await new LedgerPosting().setId('ROW-2').setCredit(Number.NaN).update()).toBe(0);
    expect(await rows(TableNames.APP_LEDGER_ACCOUNT)).toEqual([expect.objectContaining({ id: 'ROW-1', debit: 0, balance: 0, is_active: 'N', create_by: 'SOMEONE', create_on: 5, modify_by: 'U1' })]);
  });
});
