// A company file holding one busy year of a restaurant, for the benchmarks
// that time pages on real volumes. Every kind of record is first written
// once by the application's own writers through the headless bridge (a
// ticket saved, turned into an invoice and settled in cash and bank; two
// tickets on one bill; a deleted ticket; a purchase; a production and a
// consumption voucher), so each row has exactly the columns those writers
// fill. Those rows are then copied in SQL, in one transaction, across the
// twelve calendar months that end with the current one: ids get a copy
// suffix, times move by the copy's offset (with the day, month and
// financial-year fields that follow from them), tables, waiters, dishes and
// suppliers rotate, and the serials and numbers are drawn again per series
// in date order. The stock registers are then rebuilt from the live lines.
//
//   const facts = await seedYearFile(BUSY_YEAR, home, company);   // the file in home's config folder

import { mkdirSync } from 'node:fs';
import { expect, vi } from 'vitest';
import { TableNames, insertRow, openCompanyDb, type DatabaseHandle } from '../db';
import { DefaultLedgerIds } from '../db/seeds';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import { blankPriceRow } from '../inventory/records';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { deleteKot, insertKot } from '../kot/kotWriters';
import { blankKot, blankTable, type KotLine } from '../kot/records';
import { kotLine } from '../kot/testing/kotLine';
import { insertWaiter } from '../kot/waiters';
import { createLedger, getLedger } from '../accounts/ledgers';
import { newAcVoucher, saveAcVoucherEntry } from '../accounts/acVoucherSave';
import { AcVoucherDefaults, AcVoucherTypeCodes } from '../accounts/acVoucherTypes';
import { voucherType } from '../accounts/voucherTypes';
import { blankLedger } from '../accounts/ledgerForm';
import { setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { blankVoucherLine, type VoucherLineRecord, type VoucherMaster } from '../vouchers/records';
import { settleBill } from '../vouchers/settleBill';
import { changeBank, changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { createVoucherContext } from '../vouchers/voucherContext';
import { VoucherLine } from '../vouchers/voucherLine';

export interface YearShape {
  /** Dishes per price class; three classes, one line of each on a ticket. */
  dishesPerClass: number;
  /** Raw materials bought, produced and consumed. */
  rawItems: number;
  tables: number;
  waiters: number;
  customers: number;
  suppliers: number;
  /** Dine-in sales of one ticket, and of two tickets. */
  oneTicketSales: number;
  twoTicketSales: number;
  deletedTickets: number;
  purchases: number;
  productions: number;
  consumptions: number;
  /** Account vouchers: expenses paid in cash, income banked, cash banked, journals. */
  payments: number;
  receipts: number;
  contras: number;
  journals: number;
}

/** 300 items, 20 tables; 100,000 tickets of three lines; 95,000 sales; about 1.17 million postings. */
export const BUSY_YEAR: YearShape = {
  dishesPerClass: 95,
  rawItems: 15,
  tables: 20,
  waiters: 8,
  customers: 200,
  suppliers: 30,
  oneTicketSales: 91_000,
  twoTicketSales: 4_000,
  deletedTickets: 1_000,
  purchases: 4_000,
  productions: 500,
  consumptions: 500,
  payments: 2_000,
  receipts: 500,
  contras: 300,
  journals: 200,
};

/** The same kinds of record, a hundredth as many: the small file beside the year. */
export const SMALL_YEAR: YearShape = {
  dishesPerClass: 10,
  rawItems: 5,
  tables: 20,
  waiters: 8,
  customers: 10,
  suppliers: 5,
  oneTicketSales: 910,
  twoTicketSales: 40,
  deletedTickets: 10,
  purchases: 40,
  productions: 24,
  consumptions: 24,
  // Enough account vouchers for every month to hold some.
  payments: 24,
  receipts: 24,
  contras: 24,
  journals: 24,
};

export interface YearFacts {
  company: string;
  /** First and last millisecond of the twelve months, and of the current month. */
  year: [number, number];
  month: [number, number];
  /** A sale of two tickets, of the current month. */
  twoTicketSaleId: string;
  /** A dining table with nothing on it, for the saves timed on the file. */
  freeTable: { id: string; name: string };
  dishPriceIds: string[];
  rawPriceIds: string[];
  waiterIds: string[];
  tableIds: string[];
  supplierIds: string[];
  counts: Record<string, number>;
  seedSeconds: number;
}

const DAY = 86_400_000;
const PRICES = [12000, 18000, 25000];
const RAW_COST = 5000;
const GST = 500;

const dishId = (klass: number, n: number) => `D${klass}-${n}`;
const rawId = (n: number) => `R-${n}`;

/** The twelve calendar months ending with the current one, and the current month. */
export function yearPeriods(now = new Date()): { year: [number, number]; month: [number, number] } {
  const start = new Date(now.getFullYear(), now.getMonth() - 11, 1).getTime();
  const monthStart = new Date(now.getFullYear(), now.getMonth(), 1).getTime();
  const end = new Date(now.getFullYear(), now.getMonth() + 1, 1).getTime() - 1;
  return { year: [start, end], month: [monthStart, end] };
}

// ---- masters, through the writers -------------------------------------------

async function writeMasters(shape: YearShape, company: string): Promise<Omit<YearFacts, 'company' | 'year' | 'month' | 'twoTicketSaleId' | 'freeTable' | 'counts' | 'seedSeconds'>> {
  const now = Date.now();
  const master = (id: string, name: string, type: number, typeName: string, group: string, groupName: string, cat: string, catName: string, unit: string) => ({
    id, cid: company, item_tag: 1, item_type: type, item_type_name: typeName, item_code: id, short_name: '', item_name: name, group_id: group, cat_id: cat,
    group_name: groupName, cat_name: catName, unit, unit_decimal: 0, create_by: 'U1', create_on: now, update_on: 0, is_active: 'Y',
  });
  const category = (id: string, name: string, parent: string, parentName: string) =>
    insertRow(TableNames.RESTRO_INVENTORY_CATEGORY, { id, cat_type: 0, cat_name: name, cat_desc: '', p_id: parent, p_name: parentName, pricing: 'N', stock: 'Y', cid: company, create_on: now, create_by: 'U1', update_on: 0, is_active: 'Y' });
  expect(await category('G-MENU', 'MENU', '1', 'PRIMARY')).toBe(1);
  expect(await category('G-STORE', 'STORES', '1', 'PRIMARY')).toBe(1);
  const cats = ['STARTERS', 'CURRIES', 'BREADS', 'RICE', 'DESSERTS', 'DRINKS', 'TANDOOR', 'SOUPS'];
  for (const [i, name] of cats.entries()) expect(await category(`C${i}`, name, 'G-MENU', 'MENU')).toBe(1);
  expect(await category('C-RAW', 'DRY GOODS', 'G-STORE', 'STORES')).toBe(1);

  const dishPriceIds: string[] = [];
  for (let klass = 0; klass < 3; ++klass)
    for (let n = 0; n < shape.dishesPerClass; ++n) {
      const id = dishId(klass, n);
      const cat = (klass * shape.dishesPerClass + n) % cats.length;
      const name = `${cats[cat]} ${klass * shape.dishesPerClass + n + 1}`;
      expect(await insertRow(TableNames.RESTRO_INVENTORY_MASTER, master(`I-${id}`, name, 0, 'MENU ITEM', 'G-MENU', 'MENU', `C${cat}`, cats[cat], 'PCS'))).toBe(1);
      const incl = PRICES[klass];
      const excl = Math.round((incl * 10000) / (10000 + GST));
      const row = {
        ...blankPriceRow(), id: `P-${id}`, cid: company, item_type: 0, item_type_name: 'MENU ITEM', item_id: `I-${id}`, item_code: `I-${id}`, item_name: name,
        group_id: 'G-MENU', cat_id: `C${cat}`, group_name: 'MENU', cat_name: cats[cat], unit: 'PCS', unit_decimal: 0, variant_group: '1', variant_name: 'PRIMARY',
        gst_p: GST, gst_a: incl - excl, price_incl_tax: incl, price_excl_tax: excl, mrp: incl, create_by: 'U1', create_on: now, update_on: 0, is_active: 'Y',
      };
      expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, row)).toBe(1);
      dishPriceIds.push(`P-${id}`);
    }
  const rawPriceIds: string[] = [];
  for (let n = 0; n < shape.rawItems; ++n) {
    const id = rawId(n);
    const name = `STORE ITEM ${n}`;
    expect(await insertRow(TableNames.RESTRO_INVENTORY_MASTER, master(`I-${id}`, name, 3, 'RAW MATERIAL', 'G-STORE', 'STORES', 'C-RAW', 'DRY GOODS', 'KG'))).toBe(1);
    const row = {
      ...blankPriceRow(), id: `P-${id}`, cid: company, item_type: 3, item_type_name: 'RAW MATERIAL', item_id: `I-${id}`, item_code: `I-${id}`, item_name: name,
      group_id: 'G-STORE', cat_id: 'C-RAW', group_name: 'STORES', cat_name: 'DRY GOODS', unit: 'KG', unit_decimal: 0, variant_group: '1', variant_name: 'PRIMARY',
      gst_p: GST, cost_excl_tax: RAW_COST, cost_incl_tax: RAW_COST + (RAW_COST * GST) / 10000, opening_stock: 1000, opening_value: 1000 * RAW_COST,
      closing_stock: 1000, closing_value: 1000 * RAW_COST, create_by: 'U1', create_on: now, update_on: 0, is_active: 'Y',
    };
    expect(await insertRow(TableNames.RESTRO_INVENTORY_PRICE_N_STK, row)).toBe(1);
    rawPriceIds.push(`P-${id}`);
  }
  const tableIds: string[] = [];
  for (let n = 1; n <= shape.tables; ++n) {
    expect(await insertRow(TableNames.RESTRO_TABLES, { ...blankTable(), id: `T${n}`, table_name: `TABLE ${n}`, table_type: n <= 12 ? 'HALL' : 'GARDEN', cid: company, create_on: now })).toBe(1);
    tableIds.push(`T${n}`);
  }
  const waiterIds: string[] = [];
  for (let n = 1; n <= shape.waiters; ++n) {
    const waiter = { waiter_name: `WAITER ${n}`, waiter_code: `W${n}`, contact_no: '', status: 1 };
    expect(await insertWaiter(waiter)).toBe(1);
    waiterIds.push(String((waiter as { id?: string }).id));
  }
  for (let n = 1; n <= shape.customers; ++n)
    expect((await createLedger({ ...blankLedger(), ledger_name: `GUEST ${n}`, ledger_phone_no: String(9000000000 + n), group_id: 26 })).success).toBe(true);
  const supplierIds: string[] = [];
  for (let n = 1; n <= shape.suppliers; ++n) {
    const made = await createLedger({ ...blankLedger(), ledger_name: `SUPPLIER ${n}`, group_id: 25 });
    expect(made.success).toBe(true);
    supplierIds.push(String(made.data.id));
  }
  return { dishPriceIds, rawPriceIds, waiterIds, tableIds, supplierIds };
}

// ---- the records written once -------------------------------------------------

type Row = Record<string, unknown>;

/** The rows one recorded action wrote, per table. */
interface Recorded {
  rows: { table: string; row: Row }[];
  /** The action's own time: the copies move their times by their offset from it. */
  at: number;
}

const COPIED_TABLES = [
  TableNames.RESTRO_KOT_MASTER,
  TableNames.RESTRO_KOT_ITEMS,
  TableNames.RESTRO_VCH_MASTER,
  TableNames.RESTRO_VCH_ITEMS,
  TableNames.APP_LEDGER_ACCOUNT,
  TableNames.APP_AC_VOUCHER,
] as const;

async function highestRowids(db: DatabaseHandle): Promise<Map<string, number>> {
  const marks = new Map<string, number>();
  for (const table of COPIED_TABLES) {
    const [row] = await db.select<{ n: number | null }>(`SELECT max(rowid) AS n FROM ${table}`);
    marks.set(table, row?.n ?? 0);
  }
  return marks;
}

/** Runs `action` and answers every row it added to the copied tables. */
async function recorded(db: DatabaseHandle, action: () => Promise<void>): Promise<Recorded> {
  const before = await highestRowids(db);
  const at = Date.now();
  await action();
  const rows: Recorded['rows'] = [];
  for (const table of COPIED_TABLES)
    for (const row of await db.select<Row>(`SELECT * FROM ${table} WHERE rowid > ? ORDER BY rowid`, [before.get(table) ?? 0])) rows.push({ table, row });
  return { rows, at };
}

// The seed's dishes pair price row P-n with item I-n.
const dishLine = (priceId: string, name: string, price: number, qnty: number): KotLine => ({
  ...kotLine(priceId, qnty, price, name),
  item_id: priceId.replace(/^P-/, 'I-'),
});

async function dishName(db: DatabaseHandle, priceId: string): Promise<string> {
  const [row] = await db.select<{ item_name: string }>(`SELECT item_name FROM restro_inventory_price_n_stk WHERE id = ?`, [priceId]);
  return row.item_name;
}

/** Tickets of one line per price class (dish `n` of each) on a table, as order entry saves them. */
async function saveTicket(db: DatabaseHandle, table: { id: string; name: string }, waiter: { id: string; name: string }, n: number): Promise<string> {
  const lines: KotLine[] = [];
  for (let klass = 0; klass < 3; ++klass) lines.push(dishLine(`P-${dishId(klass, n)}`, await dishName(db, `P-${dishId(klass, n)}`), PRICES[klass], 1 + klass));
  const saved = await insertKot(lines, { ...blankKot(), waiter_id: waiter.id, waiter_name: waiter.name }, { ...blankTable(), id: table.id, table_name: table.name }, 105);
  expect(saved).not.toBeNull();
  return saved!.master.id;
}

/** The table's tickets turned into an invoice and settled, part in cash and part by bank. */
async function invoiceAndSettle(table: string): Promise<void> {
  const voucher = await invoiceTable(table, 105);
  expect(voucher?.grand_total).toBeGreaterThan(0);
  const context = createVoucherContext(voucher!.id);
  await context.loadData();
  const total = Number(context.getState().master.grand_total);
  const cash = Math.round(total / 200) * 100;
  let s = changeCash(openSettlement(context.getState().master), String(cash / 100));
  s = changeBank(s, String((total - cash) / 100));
  const checked = settledHeader(s);
  if ('error' in checked) throw new Error(checked.error);
  expect(await settleBill(context, checked.header, null)).toBe('');
}

function costLine(header: VoucherMaster, priceId: string, name: string, qty: number): VoucherLineRecord {
  const item = { id: priceId, item_id: priceId.replace(/^P-/, 'I-'), item_name: name, variant_name: 'PRIMARY', mrp: 0, gst_p: GST, vat_p: 0, service_p: 0, unit: 'KG', unit_decimal: 0 };
  return new VoucherLine(blankVoucherLine(), header).setItem(item).setQuantity(qty).setPrice(0, 0, RAW_COST).setDiscount(0, 0).setTaxes(GST, 0, 0).calculate().getItem();
}

/** A purchase (from supplier 1), production or consumption of two raw materials, as their pages store it. */
async function stockVoucher(type: 107 | 115 | 116, supplier: string): Promise<void> {
  const context = createVoucherContext('0');
  if (type === 107) await context.init(107);
  else await context.initWithPid(`PID-${type}`, type);
  let header = context.getState().master;
  if (type === 107) header = { ...header, ledger_id: supplier, ledger_name: 'SUPPLIER 1' };
  for (const n of [0, 1]) {
    expect(await context.addItem(header, costLine(header, `P-${rawId(n)}`, `STORE ITEM ${n}`, 4 + n))).toBeGreaterThan(0);
    header = context.getState().master;
  }
}

/** An account voucher of `code` from `cr` to `dr`, as its form saves it. */
async function accountVoucher(code: number, dr: string, cr: string, amount: string): Promise<void> {
  const [drLedger, crLedger] = await Promise.all([getLedger(dr), getLedger(cr)]);
  const saved = await saveAcVoucherEntry({
    voucher: newAcVoucher({ ...AcVoucherDefaults }),
    vchType: voucherType(code) ?? null,
    drLedger: drLedger!,
    crLedger: crLedger!,
    amountText: amount,
    isNew: true,
  });
  expect(saved.msg.error).toBe(false);
}

// ---- copying in SQL ------------------------------------------------------------

/** Columns whose value is a time, moved by the copy's offset when the recorded row set one. */
const TIME_COLUMNS = new Set(['long_date', 'create_on', 'modify_on', 'update_on']);
const local = (ms: string, format: string) => `strftime('${format}', (${ms}) / 1000, 'unixepoch', 'localtime')`;
const yearOf = (ms: string) => `CAST(${local(ms, '%Y')} AS INTEGER)`;
const fyOf = (ms: string) => {
  const first = `(${yearOf(ms)} - (CAST(${local(ms, '%m')} AS INTEGER) < 4))`;
  return `(${first} || '-' || printf('%02d', (${first} + 1) % 100))`;
};

/** One value's replacement in a copy: SQL over the copy number `k`. */
type Rotation = (k: string) => string;

interface CopyPlan {
  what: Recorded;
  copies: number;
  /** Spreads the copies over the year; a small offset keeps two kinds from sharing a time. */
  year: [number, number];
  offset: number;
  /** Stored values replaced in each copy. */
  rotate: Map<string, Rotation>;
}

const quote = (value: string) => `'${value.replaceAll("'", "''")}'`;

function copyStatements(plan: CopyPlan): { query: string; values: unknown[] }[] {
  const ids = new Set(plan.what.rows.map((r) => String(r.row.id)));
  const [from, to] = plan.year;
  // Copy k's time; the recorded action's rows keep their distances from it.
  const shift = `(${from + plan.offset} + CAST((k - 0.5) * ${to - from - DAY} / ${plan.copies} AS INTEGER) - ${plan.what.at})`;
  const suffix = (value: string) => `${quote(value)} || '.' || k`;
  return plan.what.rows.map(({ table, row }) => {
    const columns = Object.keys(row);
    const moved = (column: string) => TIME_COLUMNS.has(column) && typeof row[column] === 'number' && Math.abs((row[column] as number) - plan.what.at) < DAY;
    const longDate = moved('long_date') ? `(${row.long_date as number} + ${shift})` : null;
    const expr = (column: string): string => {
      const value = row[column];
      if (value === null || value === undefined) return 'NULL';
      if (moved(column)) return `(${value as number} + ${shift})`;
      if (longDate && (column === 'int_date')) return `CAST(${local(longDate, '%Y%m%d')} AS INTEGER)`;
      if (longDate && (column === 'year_month' || column === 'month_year')) return `CAST(${local(longDate, '%Y%m')} AS INTEGER)`;
      if (longDate && column === 'str_date') return local(longDate, '%d-%m-%Y');
      if (longDate && (column === 'fy' || column === 'fyear')) return fyOf(longDate);
      if (typeof value === 'number') return String(value);
      const textValue = String(value);
      if (ids.has(textValue)) return suffix(textValue);
      const rotation = plan.rotate.get(textValue);
      if (rotation) return rotation('k');
      // Lists of ids (a voucher's tickets) keep naming the copies.
      let listed = quote(textValue);
      for (const id of ids) if (id !== '' && textValue.includes(id)) listed = `replace(${listed}, ${quote(id)}, ${suffix(id)})`;
      return listed;
    };
    return {
      query:
        `INSERT INTO ${table} (${columns.join(', ')}) WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) ` +
        `SELECT ${columns.map(expr).join(', ')} FROM n`,
      values: [plan.copies],
    };
  });
}

/** Picks among `choices` by the copy number, stepping by `stride` so neighbours differ. */
const among = (choices: readonly string[], stride: number, start = 0): Rotation => {
  const list = choices.map(quote);
  return (k) => `(CASE ((${k} * ${stride} + ${start}) % ${list.length}) ${list.map((c, i) => `WHEN ${i} THEN ${c}`).join(' ')} END)`;
};

// The serials and numbers, drawn again per series in date order, and every
// row that repeats a voucher's number: its postings, its tickets and the
// receipts against a sale (which carry the sale's serial and number), their
// particulars included (a copy still holds the recorded voucher's number).
const SALE_RECEIPTS = 27;
const NUMBERS = `(SELECT id, sl_no, vch_no FROM restro_vch_master
  UNION ALL SELECT rcpt_cash_vch_id, sl_no, vch_no FROM restro_vch_master WHERE rcpt_cash_vch_id <> ''
  UNION ALL SELECT rcpt_bank_vch_id, sl_no, vch_no FROM restro_vch_master WHERE rcpt_bank_vch_id <> '')`;
const RENUMBER = [
  `UPDATE restro_kot_master SET kot_sl_no = s.n FROM (SELECT id, row_number() OVER (PARTITION BY fyear ORDER BY long_date, id) AS n FROM restro_kot_master) AS s WHERE s.id = restro_kot_master.id`,
  `UPDATE restro_kot_items SET kot_sl_no = (SELECT m.kot_sl_no FROM restro_kot_master m WHERE m.id = restro_kot_items.kot_master_id)`,
  `UPDATE restro_vch_master SET sl_no = s.n, vch_no = restro_vch_master.fy || '/' || s.n FROM ` +
    `(SELECT id, row_number() OVER (PARTITION BY vch_group, fy ORDER BY long_date, id) AS n FROM restro_vch_master) AS s WHERE s.id = restro_vch_master.id`,
  `UPDATE restro_kot_master SET invoice_no = (SELECT v.vch_no FROM restro_vch_master v WHERE v.id = restro_kot_master.invoice_id) WHERE invoice_id <> ''`,
  `UPDATE app_ledger_account SET vch_no = s.vch_no, particulars = replace(app_ledger_account.particulars, app_ledger_account.vch_no, s.vch_no) ` +
    `FROM ${NUMBERS} AS s WHERE s.id = app_ledger_account.vch_id`,
  `UPDATE app_ac_voucher SET sl_no = s.sl_no, vch_no = s.vch_no, particulars = replace(app_ac_voucher.particulars, app_ac_voucher.vch_no, s.vch_no) ` +
    `FROM ${NUMBERS} AS s WHERE s.id = app_ac_voucher.id`,
  `UPDATE app_ac_voucher SET sl_no = s.n, vch_no = app_ac_voucher.fyear || '/' || s.n FROM ` +
    `(SELECT id, row_number() OVER (PARTITION BY vch_group, fyear ORDER BY long_date, id) AS n FROM app_ac_voucher WHERE vch_group <> ${SALE_RECEIPTS}) AS s WHERE s.id = app_ac_voucher.id`,
  `UPDATE app_ledger_account SET vch_no = a.vch_no, particulars = replace(app_ledger_account.particulars, app_ledger_account.vch_no, a.vch_no) ` +
    `FROM app_ac_voucher AS a WHERE a.id = app_ledger_account.vch_id AND a.vch_group <> ${SALE_RECEIPTS}`,
];

// Every stock register rebuilt from the live lines of live vouchers, as the stock reconciliation does.
const REBUILD_STOCK = `UPDATE restro_inventory_price_n_stk SET
  inward_stock = coalesce(s.in_q, 0), inward_value = coalesce(s.in_v, 0), outward_stock = coalesce(s.out_q, 0), outward_value = coalesce(s.out_v, 0),
  closing_stock = opening_stock + coalesce(s.in_q, 0) - coalesce(s.out_q, 0), closing_value = opening_value + coalesce(s.in_v, 0) - coalesce(s.out_v, 0)
  FROM (SELECT i.pricing_id AS id,
      sum(CASE WHEN m.io_type = 'I' THEN i.qnty_shipped END) AS in_q, sum(CASE WHEN m.io_type = 'I' THEN i.item_total_excl END) AS in_v,
      sum(CASE WHEN m.io_type = 'O' THEN i.qnty_shipped END) AS out_q, sum(CASE WHEN m.io_type = 'O' THEN i.item_total_excl END) AS out_v
    FROM restro_vch_items i JOIN restro_vch_master m ON m.id = i.master_id AND m.cid = i.cid
    WHERE i.is_active = 'Y' AND m.is_active = 'Y' GROUP BY i.pricing_id) AS s
  WHERE s.id = restro_inventory_price_n_stk.id`;

/**
 * Writes the year into `home`'s company file for `company` (a new file) and
 * answers what the timings need. The bridge it uses is closed on return, so
 * the window can open the file.
 */
export async function seedYearFile(shape: YearShape, home: string, company: string): Promise<YearFacts> {
  const started = performance.now();
  mkdirSync(home, { recursive: true });
  const bridge = new BridgeTransport({ home });
  // The writers log every statement they send; a year's seeding would bury the figures.
  const quiet = vi.spyOn(console, 'log').mockImplementation(() => undefined);
  try {
    setTransport(bridge);
    signInAs(company);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const db = (await openCompanyDb())!;
    const masters = await writeMasters(shape, company);
    const { year, month } = yearPeriods();

    const t1 = { id: 'T1', name: 'TABLE 1' };
    const w1 = { id: masters.waiterIds[0], name: 'WAITER 1' };
    const oneTicket = await recorded(db, async () => {
      await saveTicket(db, t1, w1, 0);
      await invoiceAndSettle('T1');
    });
    const twoTickets = await recorded(db, async () => {
      await saveTicket(db, t1, w1, 1);
      await saveTicket(db, t1, w1, 2);
      await invoiceAndSettle('T1');
    });
    const deleted = await recorded(db, async () => {
      const id = await saveTicket(db, t1, w1, 3);
      expect(await deleteKot(id, 'GUEST LEFT')).toBeGreaterThan(0);
    });
    const purchase = await recorded(db, () => stockVoucher(107, masters.supplierIds[0]));
    const production = await recorded(db, () => stockVoucher(115, ''));
    const consumption = await recorded(db, () => stockVoucher(116, ''));
    const L = DefaultLedgerIds;
    const payment = await recorded(db, () => accountVoucher(AcVoucherTypeCodes.PAYMENT, L.EXPENSE, L.CASH, '1850'));
    const receipt = await recorded(db, () => accountVoucher(AcVoucherTypeCodes.RECEIPT, L.BANK, L.INCOME, '4200'));
    const contra = await recorded(db, () => accountVoucher(AcVoucherTypeCodes.CONTRA, L.BANK, L.CASH, '25000'));
    const journal = await recorded(db, () => accountVoucher(AcVoucherTypeCodes.JOURNAL, L.EXPENSE, L.UPI, '640'));

    // The recorded rows are copies' patterns only: the copies take their place.
    const patterns = [oneTicket, twoTickets, deleted, purchase, production, consumption, payment, receipt, contra, journal];
    const removals = patterns.flatMap((p) => p.rows.map(({ table, row }) => ({ query: `DELETE FROM ${table} WHERE id = ?`, values: [row.id] })));

    const tables = among(masters.tableIds, 7);
    const tableNames = among(masters.tableIds.map((id) => `TABLE ${id.slice(1)}`), 7);
    const waiters = among(masters.waiterIds, 3);
    const waiterNames = among(masters.waiterIds.map((_, i) => `WAITER ${i + 1}`), 3);
    const dishRotation = async (n: number): Promise<Map<string, Rotation>> => {
      const rotate = new Map<string, Rotation>([['T1', tables], ['TABLE 1', tableNames], [w1.id, waiters], ['WAITER 1', waiterNames]]);
      for (let klass = 0; klass < 3; ++klass) {
        const ids = Array.from({ length: shape.dishesPerClass }, (_, i) => dishId(klass, i));
        const names = await Promise.all(ids.map((id) => dishName(db, `P-${id}`)));
        rotate.set(`P-${dishId(klass, n)}`, among(ids.map((id) => `P-${id}`), 11, n + klass));
        rotate.set(`I-${dishId(klass, n)}`, among(ids.map((id) => `I-${id}`), 11, n + klass));
        rotate.set(names[n], among(names, 11, n + klass));
      }
      return rotate;
    };
    const rawRotation = (): Map<string, Rotation> => {
      // Each production and consumption has its own pid, as each opened page gives.
      const rotate = new Map<string, Rotation>(['PID-115', 'PID-116'].map((pid) => [pid, (k: string) => `${quote(pid)} || '.' || ${k}`]));
      for (const n of [0, 1]) {
        const ids = Array.from({ length: shape.rawItems }, (_, i) => rawId(i));
        rotate.set(`P-${rawId(n)}`, among(ids.map((id) => `P-${id}`), 1, n));
        rotate.set(`I-${rawId(n)}`, among(ids.map((id) => `I-${id}`), 1, n));
        rotate.set(`STORE ITEM ${n}`, among(ids.map((_, i) => `STORE ITEM ${i}`), 1, n));
      }
      rotate.set(masters.supplierIds[0], among(masters.supplierIds, 1));
      rotate.set('SUPPLIER 1', among(masters.supplierIds.map((_, i) => `SUPPLIER ${i + 1}`), 1));
      return rotate;
    };
    const plans: CopyPlan[] = [
      { what: oneTicket, copies: shape.oneTicketSales, year, offset: 0, rotate: await dishRotation(0) },
      { what: twoTickets, copies: shape.twoTicketSales, year, offset: 1000, rotate: await dishRotation(1) },
      { what: deleted, copies: shape.deletedTickets, year, offset: 2000, rotate: await dishRotation(3) },
      { what: purchase, copies: shape.purchases, year, offset: 3000, rotate: rawRotation() },
      { what: production, copies: shape.productions, year, offset: 4000, rotate: rawRotation() },
      { what: consumption, copies: shape.consumptions, year, offset: 5000, rotate: rawRotation() },
      { what: payment, copies: shape.payments, year, offset: 6000, rotate: new Map() },
      { what: receipt, copies: shape.receipts, year, offset: 7000, rotate: new Map() },
      { what: contra, copies: shape.contras, year, offset: 8000, rotate: new Map() },
      { what: journal, copies: shape.journals, year, offset: 9000, rotate: new Map() },
    ];
    // Two tickets: the second ticket's dishes are dish 2 of each class.
    for (const [k, v] of await dishRotation(2)) if (!plans[1].rotate.has(k)) plans[1].rotate.set(k, v);

    await db.batch([
      ...plans.flatMap(copyStatements),
      ...removals,
      ...RENUMBER.map((query) => ({ query, values: [] })),
      { query: REBUILD_STOCK, values: [] },
      // The table keeps the id of its last bill, which is now the last copy's.
      ...[plans[0], plans[1]].map((plan) => {
        const sale = plan.what.rows.find((r) => r.table === TableNames.RESTRO_VCH_MASTER)!.row.id as string;
        return { query: `UPDATE restro_tables SET invoice_id = ? WHERE invoice_id = ?`, values: [`${sale}.${plan.copies}`, sale] };
      }),
    ]);
    // A few tables with tickets still open on the floor, as at any moment of service.
    for (let n = 2; n <= 5; ++n) await saveTicket(db, { id: `T${n}`, name: `TABLE ${n}` }, w1, n);
    const [counts] = await db.select<Record<string, number>>(
      `SELECT (SELECT count(*) FROM restro_kot_master) AS tickets, (SELECT count(*) FROM restro_kot_items) AS ticket_lines,
        (SELECT count(*) FROM restro_vch_master) AS vouchers, (SELECT count(*) FROM restro_vch_items) AS voucher_lines,
        (SELECT count(*) FROM app_ledger_account) AS postings, (SELECT count(*) FROM app_ac_voucher) AS account_vouchers,
        (SELECT count(*) FROM restro_kot_master WHERE long_date BETWEEN ? AND ?) AS month_tickets`,
      month,
    );
    const twoTicketSale = twoTickets.rows.find((r) => r.table === TableNames.RESTRO_VCH_MASTER)!.row.id as string;
    return {
      company,
      year,
      month,
      twoTicketSaleId: `${twoTicketSale}.${shape.twoTicketSales}`,
      freeTable: t1,
      ...masters,
      counts,
      seedSeconds: (performance.now() - started) / 1000,
    };
  } finally {
    quiet.mockRestore();
    await bridge.close();
  }
}

