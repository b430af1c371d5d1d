// A long list in the real window: a ledger statement of 5,000 postings draws
// only the rows in sight, totals every row, and scrolls to its last row
// under a header that stays in place.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { OrderWindow } from '../../kot/testing/orderWindow';
import { stopDisplay } from '../../testing/e2e';
import { until } from '../../testing/waitUntil';

const POSTINGS = 5000;
const CHUNK = 400;
let books: OrderWindow;

beforeAll(async () => {
  books = await OrderWindow.start(`GRID${Date.now()}`);
  const company = books.company;
  await books.sql("INSERT INTO app_ledger_master (id, cid, ledger_name, group_id, is_active) VALUES ('L1', ?, 'BUSY LEDGER', 5, 'Y')", [company]);
  const now = new Date();
  const start = new Date(now.getFullYear(), now.getMonth(), 1).getTime();
  const step = Math.max(1, Math.floor((new Date(now.getFullYear(), now.getMonth() + 1, 1).getTime() - 1 - start) / POSTINGS));
  for (let first = 0; first < POSTINGS; first += CHUNK) {
    const values: (string | number)[] = [];
    for (let k = first; k < Math.min(POSTINGS, first + CHUNK); ++k)
      values.push(`P${k}`, company, 'L1', start + k * step, 100, 0, `POSTING ${k + 1}`, 'PAYMENT', `2025-26/${k + 1}`, 'Y');
    const marks = Array.from({ length: values.length / 10 }, () => '(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)').join(', ');
    await books.sql(`INSERT INTO app_ledger_account (id, cid, ledger_id, long_date, debit, credit, particulars, vch_type, vch_no, is_active) VALUES ${marks}`, values);
  }
});

afterAll(async () => {
  await books?.app.close();
  await stopDisplay();
});

interface GridState {
  rowCount: number;
  drawn: number;
  last: string | null;
  lastInSight: boolean;
  headerAtTop: boolean;
}

const state = () =>
  books.app.executeScript<GridState>(
    `const grid = document.querySelector('[data-page="LedgerStatementPage"] .pw-grid');
     const g = grid.getBoundingClientRect();
     const last = grid.querySelector('[aria-rowindex="' + grid.getAttribute('aria-rowcount') + '"]');
     const r = last && last.getBoundingClientRect();
     const head = grid.querySelector('.pw-grid-head').getBoundingClientRect();
     return {
       rowCount: Number(grid.getAttribute('aria-rowcount')),
       drawn: grid.querySelectorAll('.pw-grid-body .pw-grid-row').length,
       last: last && last.children[2].textContent,
       lastInSight: Boolean(r && r.top >= head.bottom - 1 && r.bottom <= g.top + grid.clientTop + grid.clientHeight + 1),
       headerAtTop: Math.abs(head.top - g.top - grid.clientTop) < 1,
     };`,
  );

describe('a ledger statement of 5,000 postings', () => {
  it('draws far fewer rows than it holds, totals them all, and shows the last one at the end of the scroll', async () => {
    await books.app.open('/lezr/L1/stmtt');
    await books.app.waitFor('[data-page="LedgerStatementPage"] .pw-grid');
    // the opening row, then every posting
    await until(async () => (await state()).rowCount, POSTINGS + 2, 20000);
    const top = await state();
    expect(top.drawn).toBeGreaterThan(5);
    expect(top.drawn).toBeLessThan(100);
    expect(top.last).toBeNull();
    expect(await books.texts('[data-page="LedgerStatementPage"] .pw-footer-bar .pw-stat')).toContain(`TRANSACTIONS :${POSTINGS}`);

    await books.app.executeScript('const g = document.querySelector(".pw-grid"); g.scrollTop = g.scrollHeight;');
    await until(async () => (await state()).lastInSight, true);
    // The rows near the end are read once they come into view; a row not read yet draws empty.
    await until(async () => (await state()).last, `POSTING ${POSTINGS}`, 20000);
    const end = await state();
    expect(end).toMatchObject({ last: `POSTING ${POSTINGS}`, headerAtTop: true });
    expect(end.drawn).toBeLessThan(100);
  });
});
