// A counter saving ticket after ticket: a thousand one-line saves in a row,
// through the page's own controls, store a thousand tickets with serials 1 to
// 1,000, and the page is never loaded again on the way (the web view refuses
// a burst of address-history entries; the interface must not answer that
// with a full page load, which would drop a save in flight).
import { afterAll, beforeAll, expect, it } from 'vitest';
import { stopDisplay } from '../testing/e2e';
import { MENU, OrderWindow } from './testing/orderWindow';

const SAVES = 1000;
const CHUNK = 100; // saves per script, well inside the driver's script timeout

let floor: OrderWindow;

beforeAll(async () => {
  floor = await OrderWindow.start(`RAPID${Date.now()}`);
  await floor.seed(MENU, [['T1', 'HALL']]);
  await floor.app.open('/app/home/01');
  await floor.app.waitFor('.pw-kot-card[data-table="T1"]');
});

afterAll(async () => {
  await floor?.app.close();
  await stopDisplay();
});

it(`stores ${SAVES} tickets saved in a row and never loads the page again`, { timeout: 600_000 }, async () => {
  const loads = new Set<number>();
  const times: number[] = [];
  for (let done = 0; done < SAVES; done += CHUNK) {
    const chunk = await floor.saveTicketsInPage(Math.min(CHUNK, SAVES - done), 'T1', 'P2');
    loads.add(chunk.loadedAt);
    times.push(...chunk.times);
  }
  expect(loads.size).toBe(1);
  expect(times).toHaveLength(SAVES);
  const [stored] = await floor.rows("SELECT count(*) AS n, min(kot_sl_no) AS first, max(kot_sl_no) AS last, count(DISTINCT kot_sl_no) AS serials FROM restro_kot_master WHERE table_id = 'T1'");
  expect(stored).toEqual({ n: SAVES, first: 1, last: SAVES, serials: SAVES });
  const [lines] = await floor.rows("SELECT count(*) AS n FROM restro_kot_items WHERE table_id = 'T1'");
  expect(lines.n).toBe(SAVES);
  const [table] = await floor.rows("SELECT curr_value FROM restro_tables WHERE id = 'T1'");
  expect(table.curr_value).toBe(SAVES * 18000);
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`${SAVES} saves in a row: median cycle ${sorted[SAVES >> 1].toFixed(0)} ms (floor -> order -> saved -> floor), slowest ${sorted[SAVES - 1].toFixed(0)} ms`);
});
