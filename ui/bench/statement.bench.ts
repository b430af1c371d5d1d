// Speed of the ledger statement on a busy year's books: 100,000 posting
// rows, 40,000 of them on the ledger shown, 5,000 of those in each of the
// last eight months. Prints medians; checks results only.
//
//   - on a busy year's company file (about 1.16 million posting rows, 100,000
//     tickets), through the headless bridge: the ledger lists, the statement
//     of the busiest ledgers, the ticket number, the floor's counters and the
//     four writes (ticket save, conversion to invoice, settlement, deletion),
//     first as the file stood before the books' indexes (with the reads as
//     they were) and then with them;
//   - the statement's first reading (its totals and first window) alone through the headless bridge (the same SQL
//     service), for one month and for the full year;
//   - in the real window, from the statement page opened (and from the period
//     changed with VIEW) to its rows drawn.
//
//   PLATEWISE_BRIDGE=<build>/host/platewise-bridge PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/statement.bench.ts

import { rmSync } from 'node:fs';
import { afterAll, describe, expect, it, vi } from 'vitest';
import { listLedgerBalances } from '../accounts/ledgers';
import { statementSource } from '../accounts/statement';
import { openCompanyDb, type DatabaseHandle } from '../db';
import { financialYearOf, todayRange } from '../db/formats';
import { INDEXES } from '../db/indexes';
import { DefaultLedgerIds } from '../db/seeds';
import { CHUNK_ROWS } from '../frame/grid/rowChunks';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import type { Period } from '../frame/period';
import { dashboardStats } from '../kot/dashboard';
import { invoiceTable } from '../vouchers/tableInvoice/invoiceTable';
import { insertKot } from '../kot/kotWriters';
import { nextKotNumber } from '../kot/numbering';
import { blankKot, blankKotItem, type TableRecord } from '../kot/records';
import { getTable } from '../kot/tables';
import { deleteVoucher } from '../vouchers/voucherDeletion';
import { changeBank, changeCash, openSettlement, settledHeader } from '../vouchers/settlement';
import { settleBill } from '../vouchers/settleBill';
import { createVoucherContext } from '../vouchers/voucherContext';
import { OrderWindow, sleep } from '../kot/testing/orderWindow';
import { setTransport } from '../platform/invoke';
import { BridgeTransport } from '../testing/bridgeTransport';
import { stopDisplay } from '../testing/e2e';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 7);
const MONTHS = 8;
const PER_MONTH = 5000;
const OTHER_ROWS = 60000;
const CHUNK = 400;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (ms: number) => `${ms.toFixed(1)} ms`;
const line = (what: string, times: number[]) => console.log(`${what}: median ${fixed(median(times))} of ${times.length} runs [${times.map(fixed).join(', ')}]`);

/** [first, last] millisecond of the month `back` months before the current one. */
function monthBack(back: number): Period {
  const now = new Date();
  return [new Date(now.getFullYear(), now.getMonth() - back, 1).getTime(), new Date(now.getFullYear(), now.getMonth() - back + 1, 1).getTime() - 1];
}

const POSTING = '(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)';

/** The posting rows as parameter lists: L1 gets 5,000 per month, L2 the rest spread over the same months. */
function postingRows(company: string): (string | number)[][] {
  const rows: (string | number)[][] = [];
  const add = (id: string, ledger: string, when: number, debit: number, credit: number) =>
    rows.push([id, company, ledger, when, debit, credit, `PARTICULARS ${id}`, 'PAYMENT', `2025-26/${rows.length + 1}`, 'Y']);
  for (let m = 0; m < MONTHS; ++m) {
    const [start, end] = monthBack(m);
    const step = Math.floor((end - start) / PER_MONTH);
    for (let k = 0; k < PER_MONTH; ++k) add(`P1-${m}-${k}`, 'L1', start + k * step, k % 2 ? 0 : 10000 + k, k % 2 ? 5000 + k : 0);
  }
  const [first] = monthBack(MONTHS - 1);
  const span = Date.now() - first;
  for (let k = 0; k < OTHER_ROWS; ++k) add(`P2-${k}`, 'L2', first + Math.floor((k * span) / OTHER_ROWS), k % 3 ? 0 : 700, k % 3 ? 350 : 0);
  return rows;
}

const INSERT_HEAD = 'INSERT INTO app_ledger_account (id, cid, ledger_id, long_date, debit, credit, particulars, vch_type, vch_no, is_active) VALUES ';

async function seed(run: (query: string, values: (string | number)[]) => Promise<void>, company: string): Promise<void> {
  for (const [id, name, group] of [['L1', 'BUSY LEDGER', 5], ['L2', 'OTHER LEDGER', 16]] as const)
    await run("INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, is_active) VALUES (?, ?, ?, ?, 'Y')", [id, company, name, group]);
  const rows = postingRows(company);
  for (let i = 0; i < rows.length; i += CHUNK) {
    const chunk = rows.slice(i, i + CHUNK);
    await run(INSERT_HEAD + chunk.map(() => POSTING).join(', '), chunk.flat());
  }
}

const year: Period = [monthBack(MONTHS - 1)[0], monthBack(0)[1]];

describe('ledger statement', () => {
  const bridge = new BridgeTransport();
  afterAll(() => bridge.close());

  it('builds alone, for a month and for the year', async () => {
    setTransport(bridge);
    const quiet = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const company = `STMT${Date.now()}`;
    signInAs(company);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const db = (await openCompanyDb())!;
    await seed(async (query, values) => void (await db.execute(query, values)), company);

    const time = async (period: Period, rows: number) => {
      const times: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const start = performance.now();
        const source = statementSource('L1', period);
        const [{ count }, first] = await Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
        if (run > 0) times.push(performance.now() - start);
        expect(count).toBe(rows + 1);
        expect(first).toHaveLength(Math.min(CHUNK_ROWS, rows + 1));
      }
      return times;
    };
    const month = await time(monthBack(0), PER_MONTH);
    const whole = await time(year, MONTHS * PER_MONTH);
    quiet.mockRestore();
    line(`statement totals and first window, one month (${PER_MONTH} of 40,000 rows on the ledger, 100,000 in all)`, month);
    line(`statement totals and first window, full year (${MONTHS * PER_MONTH} rows)`, whole);
  });

  it('draws the statement page in the real window', async () => {
    const company = `STMW${Date.now()}`;
    const window = await OrderWindow.start(company);
    try {
      await seed((query, values) => window.sql(query, values), company);
      // The grid draws only the rows in sight; its row count (less the header row) is the statement's.
      const rowCount = 'return Number(document.querySelector("[data-page=LedgerStatementPage] .pw-grid").getAttribute("aria-rowcount")) - 1';

      // From a client-side move to the page until the opening row and the month's rows are drawn.
      const open = async (): Promise<number> => {
        await window.app.open('/lezr/0/list');
        await window.app.waitFor('[data-page="LedgerListPage"]');
        return window.app.executeAsyncScript<number>(
          `const [want, done] = arguments;
           const start = performance.now();
           history.pushState({ idx: 1, key: 'bench' }, '', '/lezr/L1/stmtt');
           dispatchEvent(new PopStateEvent('popstate', { state: history.state }));
           const check = () => {
             const grid = document.querySelector('[data-page="LedgerStatementPage"] .pw-grid');
             if (grid && Number(grid.getAttribute('aria-rowcount')) === want + 1 && grid.querySelector('.pw-grid-body .pw-grid-row:not(.pw-grid-pending)')) { observer.disconnect(); done(performance.now() - start); }
           };
           const observer = new MutationObserver(check);
           observer.observe(document.body, { childList: true, subtree: true, attributes: true });
           check();`,
          [PER_MONTH + 1],
        );
      };

      // From VIEW pressed with a month typed in until that month's rows are drawn.
      const change = async (back: number): Promise<number> => {
        const [from, to] = monthBack(back).map((t) => new Date(t).toLocaleDateString('sv'));
        return window.app.executeAsyncScript<number>(
          `const [from, to, want, done] = arguments;
           const [a, b] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
           const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
           for (const [input, value] of [[a, from], [b, to]]) { set.call(input, value); input.dispatchEvent(new Event('input', { bubbles: true })); }
           const before = document.querySelectorAll('[data-page="LedgerStatementPage"] .pw-grid-body .pw-grid-row')[1]?.textContent;
           const start = performance.now();
           [...document.querySelectorAll('.pw-period-toolbar button')].find((e) => e.textContent.includes('VIEW')).click();
           const check = () => {
             const grid = document.querySelector('[data-page="LedgerStatementPage"] .pw-grid');
             const rows = document.querySelectorAll('[data-page="LedgerStatementPage"] .pw-grid-body .pw-grid-row');
             if (Number(grid?.getAttribute('aria-rowcount')) === want + 1 && rows[1] && !rows[1].classList.contains('pw-grid-pending') && rows[1].textContent !== before) { observer.disconnect(); done(performance.now() - start); }
           };
           const observer = new MutationObserver(check);
           observer.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });`,
          [from, to, PER_MONTH + 1],
        );
      };

      const opened: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const ms = await open();
        if (run > 0) opened.push(ms);
      }
      expect(await window.app.executeScript<number>(rowCount)).toBe(PER_MONTH + 1);
      const changed: number[] = [];
      for (let run = 0; run <= RUNS; ++run) {
        const ms = await change(1 + (run % 2));
        if (run > 0) changed.push(ms);
        await sleep(50);
      }
      line(`statement page opened -> ${PER_MONTH} rows shown (100,000 postings)`, opened);
      line(`statement period changed (VIEW) -> ${PER_MONTH} rows shown`, changed);
    } finally {
      await window.app.close();
      await stopDisplay();
    }
  });
});

// ---- a busy year's company file, seeded in SQL in the shape the writers write ----
// 300 items, 20 tables; 100,000 tickets of three lines; 95,000 dine-in sales
// of three lines, each with its eight postings and two receipt vouchers of
// two postings; 4,000 purchases (eight postings); 500 production and 500
// consumption vouchers. About 1.16 million posting rows; the year ends now.
const Y_TICKETS = 100_000;
const Y_PURCHASES = 4_000;
const Y_STOCK = 1_000;
const Y_DAY = 86_400_000;

interface SeedStatement {
  query: string;
  values: unknown[];
}

function busyYear(cid: string, end = Date.now()): { statements: SeedStatement[]; start: number; step: number } {
  const start = end - 365 * Y_DAY;
  const step = Math.floor((end - 60_000 - start) / Y_TICKETS);
  // The one first of April inside the year: tickets and vouchers before it belong to the year before.
  const thisApril = new Date(new Date(end).getFullYear(), 3, 1).getTime();
  const april = thisApril <= end ? thisApril : new Date(new Date(end).getFullYear() - 1, 3, 1).getTime();
  const [fyOld, fyNew] = [financialYearOf(april - 1), financialYearOf(april)];
  const fy = (col: string) => `CASE WHEN ${col} < ${april} THEN '${fyOld}' ELSE '${fyNew}' END`;
  const n = (count: number) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${count})`;
  const lines = ', j(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM j WHERE k < 3)';
  const L = DefaultLedgerIds;
  // Ticket i: invoiced on sale i, except every twentieth, billed with the ticket before it; the last ten pending.
  const sale = `CASE WHEN i % 20 = 0 THEN i - 1 ELSE i END`;
  const saleWhere = `i % 20 <> 0 AND i <= ${Y_TICKETS - 10}`;
  const at = (offset = 0) => `${start} + i * ${step} + ${offset}`;
  const posting = (id: string, ledger: string, vch: string, type: number, group: number, typeName: string, date: string, debit: string, credit: string, where: string, count: number, no: string) =>
    `INSERT INTO app_ledger_account (id, cid, ledger_id, vch_id, vch_type_id, vch_group_id, vch_type, vch_group, vch_no, particulars, note, long_date, debit, credit, balance, crdr, is_active) ${n(count)} ` +
    `SELECT ${id}, '${cid}', '${ledger}', ${vch}, ${type}, ${group}, '${typeName}', '${group}', ${no}, 'PARTICULARS', '', ${date}, ${debit}, ${credit}, ${debit} - ${credit}, CASE WHEN ${debit} >= ${credit} THEN 'Dr' ELSE 'Cr' END, CASE WHEN ${debit} + ${credit} = 0 THEN 'N' ELSE 'Y' END FROM n WHERE ${where}`;
  const saleNo = `${fy(at(60_000))} || '/' || i`;
  const statements: SeedStatement[] = [
    { query: `INSERT INTO restro_inventory_master (id, cid, item_code, item_name, group_id, cat_id, cat_name, item_type, is_active) ${n(300)} SELECT 'I' || i, ?, 'C' || i, 'ITEM ' || i, 'G', 'CAT' || (i % 12), 'CATEGORY ' || (i % 12), 0, 'Y' FROM n`, values: [cid] },
    { query: `INSERT INTO restro_inventory_price_n_stk (id, cid, item_id, item_code, item_name, group_id, cat_id, variant_group, variant_name, unit, mrp, price_incl_tax, price_excl_tax, outward_stock, outward_value, closing_stock, closing_value, is_active) ${n(300)} SELECT 'P' || i, ?, 'I' || i, 'C' || i, 'ITEM ' || i, 'G', 'CAT' || (i % 12), '1', 'PRIMARY', 'PCS', 1000 + 10 * i, 1000 + 10 * i, 1000 + 10 * i, 0, 0, 0, 0, 'Y' FROM n`, values: [cid] },
    { query: `INSERT INTO restro_tables (id, cid, table_name, table_type, curr_value, status, invoice_id, is_active) ${n(20)} SELECT 'T' || i, ?, 'TABLE ' || i, 'HALL', 0, 0, '', 'Y' FROM n`, values: [cid] },
    {
      query:
        `INSERT INTO restro_kot_master (id, cid, long_date, fyear, kot_type, kot_type_name, kot_sl_no, invoice_id, invoice_no, item_count, total_qnty, total_amount, table_id, table_name, waiter_id, waiter_name, kot_status, kot_note, create_on, modify_on, update_on, create_by, is_active) ${n(Y_TICKETS)} ` +
        `SELECT 'K' || i, ?, ${at()}, ${fy(at())}, 105, 'DINE-IN', i, CASE WHEN i > ${Y_TICKETS - 10} THEN '' ELSE 'S' || ${sale} END, CASE WHEN i > ${Y_TICKETS - 10} THEN '' ELSE ${fy(at())} || '/' || ${sale} END, 3, 6, 3 * 2 * (1000 + 10 * (i % 300 + 1)), ` +
        `'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), 'W' || (i % 8), 'WAITER ' || (i % 8), CASE WHEN i > ${Y_TICKETS - 10} THEN 0 ELSE 10 END, '', ${at()}, CASE WHEN i % 500 = 0 THEN ${at(3_600_000)} ELSE ${at()} END, 0, 'U1', CASE WHEN i % 500 = 0 THEN 'N' ELSE 'Y' END FROM n`,
      values: [cid],
    },
    {
      query:
        `INSERT INTO restro_kot_items (id, cid, kot_master_id, kot_sl_no, table_id, table_name, item_id, price_id, item_name, qnty_billed, qnty_canceled, unit, price, amount, is_billed, create_on, is_active) ${n(Y_TICKETS)}${lines} ` +
        `SELECT 'K' || i || '-' || k, ?, 'K' || i, i, 'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), 'I' || ((i + k * 7) % 300 + 1), 'P' || ((i + k * 7) % 300 + 1), 'ITEM ' || ((i + k * 7) % 300 + 1), 2, 0, 'PCS', 1000 + 10 * ((i + k * 7) % 300 + 1), 2 * (1000 + 10 * ((i + k * 7) % 300 + 1)), ` +
        `CASE WHEN i > ${Y_TICKETS - 10} THEN '' ELSE 'Y' END, ${at()}, CASE WHEN i % 500 = 0 THEN 'N' ELSE 'Y' END FROM n, j`,
      values: [cid],
    },
    // Sales: a grand total of 1050.00 (1000.00 sales and 50.00 GST), received 600.00 in cash and 450.00 by bank.
    {
      query:
        `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_group_name, vch_type_name, io_type, sl_no, fy, vch_no, long_date, str_date, ledger_id, ledger_name, table_id, table_name, kots, item_total_excl, gst_total, grand_total, receivable, rcpt_cash, rcpt_bank, rcpt_total, ` +
        `ac_ledger_id, gst_ledger_id, acid_party, acid_accounts, acid_gst, acid_vat, acid_scharge, acid_ext_charge, acid_adjustment, acid_round_off, rcpt_cash_vch_id, rcpt_bank_vch_id, acid_cash_rcpt, acid_cash_rcpt_cr, acid_bank_rcpt, acid_bank_rcpt_cr, create_on, modify_on, is_active) ${n(Y_TICKETS)} ` +
        `SELECT 'S' || i, ?, 'S' || i, 1, 105, 'SALES', 'DINE-IN', 'O', i, ${fy(at(60_000))}, ${saleNo}, ${at(60_000)}, '', '${L.CUSTOMER}', 'WALK-IN-CUSTOMER', 'T' || (i % 20 + 1), 'TABLE ' || (i % 20 + 1), 'K' || i, 100000, 5000, 105000, 105000, 60000, 45000, 105000, ` +
        `'${L.SALES_AC}', '${L.GST}', 'A' || i || '-1', 'A' || i || '-2', 'A' || i || '-3', 'A' || i || '-4', 'A' || i || '-5', 'A' || i || '-6', 'A' || i || '-7', 'A' || i || '-8', 'RC' || i, 'RB' || i, 'A' || i || '-9', 'A' || i || '-10', 'A' || i || '-11', 'A' || i || '-12', ${at(60_000)}, ${at(60_000)}, CASE WHEN i % 1000 = 1 THEN 'N' ELSE 'Y' END FROM n WHERE ${saleWhere}`,
      values: [cid],
    },
    {
      query:
        `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, item_variant, item_cat_id, item_cat_name, unit, qnty_billed, qnty_shipped, price_incl, price_excl, item_total_excl, item_total_incl, create_on, is_active) ${n(Y_TICKETS)}${lines} ` +
        `SELECT 'S' || i || '-' || k, ?, 'S' || i, 'O', 'I' || ((i + k * 7) % 300 + 1), 'P' || ((i + k * 7) % 300 + 1), 'ITEM ' || ((i + k * 7) % 300 + 1), 'PRIMARY', 'CAT' || ((i + k * 7) % 12), 'CATEGORY', 'PCS', 2, 2, 1000, 1000, 33333 + (k = 1), 35000, ${at(60_000)}, 'Y' FROM n, j WHERE ${saleWhere}`,
      values: [cid],
    },
    ...[
      [L.CUSTOMER, '105000', '0'],
      [L.SALES_AC, '0', '100000'],
      [L.GST, '0', '5000'],
      [L.VAT, '0', '0'],
      [L.SRVICE_CHARGE, '0', '0'],
      [L.EXTRA_CHRG, '0', '0'],
      [L.ADJUSTMENT, '0', '0'],
      [L.ROUND_OFF, '0', '0'],
    ].map(([ledger, debit, credit], k) => ({
      query: posting(`'A' || i || '-${k + 1}'`, ledger, `'S' || i`, 105, 1, 'DINE-IN', at(60_000), `CASE WHEN i % 1000 = 1 THEN 0 ELSE ${debit} END`, `CASE WHEN i % 1000 = 1 THEN 0 ELSE ${credit} END`, saleWhere, Y_TICKETS, saleNo),
      values: [],
    })),
    ...[
      ['RC', '60000'],
      ['RB', '45000'],
    ].map(([kind, amount]) => ({
      query:
        `INSERT INTO app_ac_voucher (id, cid, vch_group, vch_group_name, vch_type, vch_type_name, fyear, sl_no, vch_no, long_date, dr_ledger_id, cr_ledger_id, acid_dr, acid_cr, amount, particulars, create_on, is_active) ${n(Y_TICKETS)} ` +
        `SELECT '${kind}' || i, ?, 27, 'RECEIPT', 131, 'VCH-RECEIPT', ${fy(at(60_000))}, i, ${saleNo}, ${at(60_000)}, '${kind === 'RC' ? L.CASH : L.BANK}', '${L.CUSTOMER}', 'A' || i || '-${kind === 'RC' ? 9 : 11}', 'A' || i || '-${kind === 'RC' ? 10 : 12}', ${amount}, 'RECEIPT', ${at(60_000)}, CASE WHEN i % 1000 = 1 THEN 'N' ELSE 'Y' END FROM n WHERE ${saleWhere}`,
      values: [cid],
    })),
    ...[
      [9, L.CASH, '60000', '0'],
      [10, L.CUSTOMER, '0', '60000'],
      [11, L.BANK, '45000', '0'],
      [12, L.CUSTOMER, '0', '45000'],
    ].map(([k, ledger, debit, credit]) => ({
      query: posting(`'A' || i || '-${k}'`, String(ledger), `'${Number(k) < 11 ? 'RC' : 'RB'}' || i`, 131, 27, 'VCH-RECEIPT', at(60_000), `CASE WHEN i % 1000 = 1 THEN 0 ELSE ${debit} END`, `CASE WHEN i % 1000 = 1 THEN 0 ELSE ${credit} END`, saleWhere, Y_TICKETS, saleNo),
      values: [],
    })),
    // Purchases of 2100.00 (2000.00 and 100.00 GST) from the supplier, and the production and consumption vouchers.
    {
      query:
        `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_group_name, vch_type_name, io_type, sl_no, fy, vch_no, long_date, str_date, ledger_id, ledger_name, item_total_excl, gst_total, grand_total, acid_party, acid_accounts, acid_gst, acid_vat, acid_scharge, acid_ext_charge, acid_adjustment, acid_round_off, create_on, is_active) ${n(Y_PURCHASES)} ` +
        `SELECT 'B' || i, ?, 'B' || i, 3, 107, 'PURCHASE', 'PURCHASE', 'I', i, ${fy(`${start} + i * ${Math.floor((365 * Y_DAY) / Y_PURCHASES)}`)}, 'P/' || i, ${start} + i * ${Math.floor((365 * Y_DAY) / Y_PURCHASES)}, '', '${L.SUPPLIER}', 'SUPPLIER/CREDITOR', 200000, 10000, 210000, ` +
        `'B' || i || '-1', 'B' || i || '-2', 'B' || i || '-3', 'B' || i || '-4', 'B' || i || '-5', 'B' || i || '-6', 'B' || i || '-7', 'B' || i || '-8', 0, 'Y' FROM n`,
      values: [cid],
    },
    {
      query:
        `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_group_name, vch_type_name, io_type, sl_no, fy, vch_no, long_date, str_date, create_on, is_active) ${n(Y_STOCK)} ` +
        `SELECT 'M' || i, ?, 'M' || i, CASE WHEN i % 2 THEN 11 ELSE 12 END, CASE WHEN i % 2 THEN 115 ELSE 116 END, 'STOCK', 'STOCK', CASE WHEN i % 2 THEN 'I' ELSE 'O' END, i, ${fy(`${start} + i * ${Math.floor((365 * Y_DAY) / Y_STOCK)}`)}, 'M/' || i, ${start} + i * ${Math.floor((365 * Y_DAY) / Y_STOCK)}, '', 0, 'Y' FROM n`,
      values: [cid],
    },
    {
      query:
        `INSERT INTO restro_vch_items (id, cid, master_id, io_type, item_id, pricing_id, item_name, unit, qnty_billed, qnty_shipped, item_total_excl, item_total_incl, is_active) ${n(Y_PURCHASES + Y_STOCK)}${lines} ` +
        `SELECT CASE WHEN i <= ${Y_PURCHASES} THEN 'B' || i ELSE 'M' || (i - ${Y_PURCHASES}) END || '-' || k, ?, CASE WHEN i <= ${Y_PURCHASES} THEN 'B' || i ELSE 'M' || (i - ${Y_PURCHASES}) END, 'I', 'I' || (i % 300 + 1), 'P' || (i % 300 + 1), 'ITEM', 'PCS', 5, 5, 66666, 70000, 'Y' FROM n, j`,
      values: [cid],
    },
    ...[
      [L.SUPPLIER, '0', '210000'],
      [L.PURCHASE_AC, '200000', '0'],
      [L.GST, '10000', '0'],
      [L.VAT, '0', '0'],
      [L.SRVICE_CHARGE, '0', '0'],
      [L.EXTRA_CHRG, '0', '0'],
      [L.ADJUSTMENT, '0', '0'],
      [L.ROUND_OFF, '0', '0'],
    ].map(([ledger, debit, credit], k) => ({
      query: posting(`'B' || i || '-${k + 1}'`, ledger, `'B' || i`, 107, 3, 'PURCHASE', `${start} + i * ${Math.floor((365 * Y_DAY) / Y_PURCHASES)}`, debit, credit, '1', Y_PURCHASES, `'P/' || i`),
      values: [],
    })),
  ];
  return { statements, start, step };
}

// The books' indexes, and the reads as they were before them.
const BOOKS_INDEXES = new Set([
  'idx_ledger_account_ledger_date',
  'idx_ledger_account_balance',
  'idx_kot_master_year_serial',
  'idx_kot_master_table_status',
  'idx_kot_master_status_date',
  'idx_ac_voucher_series',
  'idx_ac_voucher_group_date',
]);
const OLD_LEDGER_LIST = 'SELECT * FROM view_ledger_list';
const OLD_TICKET_COUNTERS =
  'SELECT count(CASE WHEN kot_status = ? THEN 1 END) AS pending_kot_count, coalesce(sum(CASE WHEN kot_status = ? THEN total_amount END), 0) AS pending_kot_value, count(CASE WHEN long_date >= ? THEN 1 END) AS today_kot_all FROM restro_kot_master WHERE is_active = ?';

async function timed(run: () => Promise<unknown>, runs: number): Promise<number[]> {
  const times: number[] = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
  }
  return times;
}

describe("a busy year's file", () => {
  const bridge = new BridgeTransport();
  // The year's file is over half a gigabyte: it goes with the bridge's home.
  afterAll(async () => {
    await bridge.close();
    rmSync(bridge.home, { recursive: true, force: true });
  });

  it('times the ledger lists, statements, ticket number, floor counters and the four writes, before and after the indexes', async () => {
    setTransport(bridge);
    const quiet = [vi.spyOn(console, 'log').mockImplementation(() => undefined), vi.spyOn(console, 'error').mockImplementation(() => undefined)];
    const company = `YEAR${Date.now()}`;
    signInAs(company);
    expect(await ensureCompanySchema()).toEqual({ ok: true });
    const db: DatabaseHandle = (await openCompanyDb())!;
    const { statements } = busyYear(company);
    let start = performance.now();
    await db.batch(statements as never);
    const seeded = performance.now() - start;
    const [counts] = await db.select<Record<string, number>>(
      'SELECT (SELECT count(*) FROM app_ledger_account) AS postings, (SELECT count(*) FROM restro_kot_master) AS tickets, (SELECT count(*) FROM restro_kot_items) AS ticket_lines, (SELECT count(*) FROM restro_vch_master) AS vouchers, (SELECT count(*) FROM app_ac_voucher) AS receipts',
    );
    expect(counts.tickets).toBe(Y_TICKETS);

    const label = financialYearOf(Date.now());
    const month: Period = [new Date(new Date().getFullYear(), new Date().getMonth(), 1).getTime(), Date.now()];
    const whole: Period = [Date.now() - 366 * Y_DAY, Date.now()];
    const tenLines = Array.from({ length: 10 }, (_, k) => ({ ...blankKotItem(), item_id: `I${k + 1}`, price_id: `P${k + 1}`, item_name: `ITEM ${k + 1}`, qnty_billed: 1, unit: 'PCS', price: 1010 + 10 * k, amount: 1010 + 10 * k }));
    let table = 0;
    let deleted = 100;
    const settle = async (id: string) => {
      const context = createVoucherContext(id);
      await context.loadData();
      const checked = settledHeader(changeBank(changeCash(openSettlement(context.getState().master), '30'), '40'));
      if ('error' in checked) throw new Error(checked.error);
      expect(await settleBill(context, checked.header, null)).toBe('');
    };

    const measure = async (after: boolean) => {
      const figures = new Map<string, number[]>();
      const put = async (name: string, run: () => Promise<unknown>, runs = RUNS) => figures.set(name, await timed(run, runs));
      await put('Ledgers list', () => (after ? listLedgerBalances() : db.select(OLD_LEDGER_LIST)), 3);
      for (const [name, id] of [['SALES ACCOUNT', DefaultLedgerIds.SALES_AC], ['WALK-IN-CUSTOMER', DefaultLedgerIds.CUSTOMER], ['CASH', DefaultLedgerIds.CASH]] as const) {
        // What the page reads on opening: the totals and the first window.
        const opened = (period: Period) => () => {
          const source = statementSource(id, period);
          return Promise.all([source.totals(), source.rows(0, CHUNK_ROWS)]);
        };
        await put(`statement ${name}, this month`, opened(month), 3);
        await put(`statement ${name}, the year`, opened(whole), 3);
      }
      await put('ticket number', () => nextKotNumber(label));
      await put('floor counters', () => (after ? dashboardStats([]) : db.select(OLD_TICKET_COUNTERS, [0, 0, todayRange()[0], 'Y'])));
      // Each write on its own table: a ten-line ticket, then the table's conversion and its settlement; a year-old sale deleted.
      const saves: number[] = [];
      const conversions: number[] = [];
      const settlements: number[] = [];
      for (let run = 0; run < RUNS; ++run) {
        const tableId = `T${(table++ % 20) + 1}`;
        const record = (await getTable(tableId)) as TableRecord;
        saves.push(...(await timed(async () => expect(await insertKot(tenLines, blankKot(), record, 105)).not.toBeNull(), 1)));
        let voucher = '';
        conversions.push(...(await timed(async () => (voucher = (await invoiceTable(tableId, 105))!.id), 1)));
        settlements.push(...(await timed(() => settle(voucher), 1)));
      }
      figures.set('ticket save (ten lines)', saves);
      figures.set('conversion to invoice', conversions);
      figures.set('settlement', settlements);
      await put('voucher deletion', async () => expect(await deleteVoucher({ id: `S${(deleted += 20) + 1}` })).toBe(1));
      return figures;
    };

    for (const i of INDEXES) if (BOOKS_INDEXES.has(i.name)) await db.execute(`DROP INDEX IF EXISTS ${i.name}`);
    const before = await measure(false);
    start = performance.now();
    for (const i of INDEXES) await db.execute(i.sql);
    const indexed = performance.now() - start;
    const after = await measure(true);
    for (const q of quiet) q.mockRestore();

    const cell = (times: number[]) => `${fixed(median(times)).padStart(10)} (max ${fixed(Math.max(...times))})`;
    const lines = [
      `a busy year: ${counts.postings} posting rows, ${counts.tickets} tickets of ${counts.ticket_lines} lines, ${counts.vouchers} vouchers, ${counts.receipts} receipt vouchers; seeded in ${(seeded / 1000).toFixed(1)} s, the books' indexes made in ${(indexed / 1000).toFixed(1)} s; medians`,
      `${'read or write'.padEnd(36)} | ${'before'.padStart(26)} | ${'after'.padStart(26)}`,
    ];
    for (const [name, times] of before) lines.push(`${name.padEnd(36)} | ${cell(times).padStart(26)} | ${cell(after.get(name)!).padStart(26)}`);
    console.info(lines.join('\n'));
  }, 900_000);
});
