// A year of Sale Datewise in the real window, 6,000 sales written straight
// into the company file (enough for thirty window reads and for the page to
// drop chunks far behind it): scrolled from the first row to the last it
// shows every sale once, in the file's newest-first order, with the footer's
// figures equal to the sums in the file; a search finds a sale that was never
// scrolled into view.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatAmount } from '../db/formats';
import { OrderWindow } from '../kot/testing/orderWindow';
import { stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';
import { listedRows, showPeriod, typeSearch, walkList, yearToToday } from './testing/longListDriver';

const SALES = 6000;
const PAGE = '[data-page="SalesHistoryPage"]';
const [START, END] = yearToToday();

let w: OrderWindow;
let app: App;

beforeAll(async () => {
  w = await OrderWindow.start(`LONG${Date.now()}`);
  app = w.app;
  // Newest at the top; every fifth pair shares a time (the serial orders them), some are deleted.
  await w.sql(
    `INSERT INTO restro_vch_master (id, cid, pid, vch_group, vch_type, vch_type_name, vch_no, sl_no, long_date, str_date, ledger_name, table_id, table_name, grand_total, rcpt_cash, rcpt_bank, rcpt_total, is_active)
     WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
     SELECT printf('LS%05d', i), ?, '', 1, CASE WHEN i % 7 = 0 THEN 102 ELSE 105 END, CASE WHEN i % 7 = 0 THEN 'SALE' ELSE 'DINE IN' END,
            printf('26-27/%d', i), i, ? + (i - (i % 5 = 1)) * ?, '', CASE WHEN i % 3 = 0 THEN 'WALK IN' ELSE printf('GUEST %d', i % 50) END,
            'T1', 'HALL', 10000 + (i * 3737) % 90000, 0, 0, 0, CASE WHEN i % 97 = 0 THEN 'N' ELSE 'Y' END
     FROM n`,
    [SALES + 40, w.company, START, Math.floor((END - START) / (SALES + 41))],
  );
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const live = "vch_group = 1 AND is_active = 'Y' AND long_date >= ? AND long_date <= ?";

const search = (text: string) => typeSearch(app, PAGE, text);
const footer = () => w.texts(`${PAGE} .pw-report-footer .pw-stat, ${PAGE} .pw-report-footer .pw-amount-chip`);
const rowCount = () => listedRows(app, PAGE);

describe('a year of Sale Datewise in the window', () => {
  let expected: { vch_no: string }[] = [];

  it('shows the footer of the whole year, and a search finds a sale never scrolled into view', async () => {
    expected = (await w.rows(`SELECT vch_no FROM restro_vch_master WHERE ${live} ORDER BY long_date DESC, sl_no DESC, id DESC`, [START, END])) as { vch_no: string }[];
    const [sums] = await w.rows(`SELECT COUNT(*) AS n, COUNT(DISTINCT vch_type) AS types, SUM(grand_total) AS total FROM restro_vch_master WHERE ${live}`, [START, END]);
    expect(expected.length).toBeGreaterThan(SALES - 100);

    await app.open('/vch/s/datewise');
    await app.waitFor(PAGE);
    await showPeriod(app, START, END);
    await until(rowCount, expected.length, 20000, 'the year counted');
    await until(footer, [`TOTAL VCH :${sums.n}`, `VCH TYPES :${sums.types}`, `VOUCHER TOTAL :${formatAmount(Number(sums.total))}`], 20000, 'the footer');

    const far = expected[Math.floor(expected.length * 0.6)].vch_no;
    await search(far);
    await until(() => w.texts(`${PAGE} .pw-grid-body .pw-grid-row .pw-grid-td:nth-child(3)`), [far], 20000, `the search for ${far}`);
    expect((await footer())[0]).toBe('TOTAL VCH :1');
    await search('');
    await until(rowCount, expected.length, 20000, 'the whole year again');
  });

  it('scrolled from the first row to the last, shows every sale once and in order', async () => {
    const seen = await walkList(app, PAGE, 2);
    expect(seen.length).toBe(expected.length);
    expect(seen.map(([at]) => at)).toEqual(expected.map((_, i) => i));
    expect(seen.map(([, number]) => number)).toEqual(expected.map((_, i) => String(i + 1)));
    expect(seen.map(([, , vchNo]) => vchNo)).toEqual(expected.map((r) => r.vch_no));
  }, 180_000);
});
