// A year of KOT Datewise in the real window, 6,000 tickets written straight
// into the company file: the footer holds the file's count, invoiced count
// and sum; a search finds a ticket never scrolled into view; scrolled from
// the first row to the last the list shows every live ticket once, newest
// first.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatAmount } from '../db/formats';
import { OrderWindow } from '../kot/testing/orderWindow';
import { stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';
import { listedRows, showPeriod, typeSearch, walkList, yearToToday } from './testing/longListDriver';

const TICKETS = 6000;
const PAGE = '[data-page="KotHistoryPage"]';
const [START, END] = yearToToday();

let w: OrderWindow;
let app: App;

beforeAll(async () => {
  w = await OrderWindow.start(`KLONG${Date.now()}`);
  app = w.app;
  await w.sql("INSERT INTO restro_tables (id, table_name, table_type, curr_value, status, invoice_id, cid, is_active) VALUES ('T1', 'HALL 1', 'HALL', 0, 0, '', ?, 'Y')", [w.company]);
  // Newest at the top; every fifth pair shares a time (the id orders them), nine in ten invoiced, some deleted.
  await w.sql(
    `INSERT INTO restro_kot_master (id, cid, long_date, fyear, kot_type, kot_type_name, kot_sl_no, invoice_id, invoice_no, item_count, total_qnty, total_amount, table_id, table_name, waiter_id, waiter_name, kot_status, kot_note, create_on, modify_on, update_on, is_active)
     WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
     SELECT printf('KL%05d', i), ?, ? + (i - (i % 5 = 1)) * ?, '2025-26', 105, 'DINE IN', i,
            CASE WHEN i % 10 = 0 THEN '' ELSE printf('S%d', i) END, CASE WHEN i % 10 = 0 THEN '' ELSE printf('INV-%d', i) END,
            1 + i % 4, 2 + i % 5, 1000 + (i * 3737) % 90000, 'T1', 'HALL 1', 'W1', 'RAVI', CASE WHEN i % 10 = 0 THEN 0 ELSE 10 END, '', 0, 0, 0,
            CASE WHEN i % 97 = 0 THEN 'N' ELSE 'Y' END
     FROM n`,
    [TICKETS + 40, w.company, START, Math.floor((END - START) / (TICKETS + 41))],
  );
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const live = "is_active = 'Y' AND long_date >= ? AND long_date <= ?";
const footer = () => w.texts(`${PAGE} .pw-report-footer .pw-stat, ${PAGE} .pw-report-footer .pw-amount-chip`);
const search = (text: string) => typeSearch(app, PAGE, text);
const rowCount = () => listedRows(app, PAGE);
// The columns: #, DATE, TIME, KOT NO., ...
const KOT_NO = 3;

describe('a year of KOT Datewise in the window', () => {
  let expected: { kot_sl_no: number }[] = [];

  it('shows the footer of the whole year, and a search finds a ticket never scrolled into view', async () => {
    expected = (await w.rows(`SELECT kot_sl_no FROM restro_kot_master WHERE ${live} ORDER BY long_date DESC, id DESC`, [START, END])) as { kot_sl_no: number }[];
    const [sums] = await w.rows(`SELECT COUNT(*) AS n, COUNT(CASE WHEN invoice_no <> '' THEN 1 END) AS invoiced, SUM(total_amount) AS total FROM restro_kot_master WHERE ${live}`, [START, END]);
    expect(expected.length).toBeGreaterThan(TICKETS - 100);

    await app.open('/kot/0/list');
    await app.waitFor(PAGE);
    await showPeriod(app, START, END);
    await until(rowCount, expected.length, 20000, 'the year counted');
    const [n, invoiced] = [Number(sums.n), Number(sums.invoiced)];
    await until(footer, [`TOTAL KOTS :${n}`, `INVOICED :${invoiced}`, `PENDING :${n - invoiced}`, `KOT TOTAL :${formatAmount(Number(sums.total))}`], 20000, 'the footer');

    const far = String(expected[Math.floor(expected.length * 0.6)].kot_sl_no);
    await search(far);
    await until(() => w.texts(`${PAGE} .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(${KOT_NO + 1})`), [far], 20000, `the search for ${far}`);
    expect((await footer())[0]).toBe('TOTAL KOTS :1');
    await search('');
    await until(rowCount, expected.length, 20000, 'the whole year again');
  });

  it('scrolled from the first row to the last, shows every ticket once and in order', async () => {
    const seen = await walkList(app, PAGE, KOT_NO);
    expect(seen.length).toBe(expected.length);
    expect(seen.map(([at]) => at)).toEqual(expected.map((_, i) => i));
    expect(seen.map(([, number]) => number)).toEqual(expected.map((_, i) => String(i + 1)));
    expect(seen.map(([, , kotNo]) => kotNo)).toEqual(expected.map((r) => String(r.kot_sl_no)));
  }, 180_000);
});
