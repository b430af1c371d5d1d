// Driving a long report list in the real window: the period typed into the
// toolbar, the search typed into its box, and a walk from the first row to
// the last, a view at a time, noting each row's place and two of its cells.
import type { App } from '../../testing/e2e';

const DAY = 86_400_000;

/** The 365 days ending with the end of today, as [first moment, last moment]. */
export function yearToToday(): [number, number] {
  const now = new Date();
  const end = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime() + DAY - 1;
  return [end + 1 - 365 * DAY, end];
}

/** Types the period into the toolbar and presses VIEW. */
export async function showPeriod(app: App, from: number, to: number): Promise<void> {
  const [a, b] = [from, to].map((t) => new Date(t).toLocaleDateString('sv'));
  await app.executeScript(
    `const [a, b] = arguments;
     const [from, to] = document.querySelectorAll('.pw-period-toolbar input.pw-date');
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     for (const [input, value] of [[from, a], [to, b]]) { set.call(input, value); input.dispatchEvent(new Event('input', { bubbles: true })); }
     [...document.querySelectorAll('.pw-period-toolbar button')].find((e) => e.textContent.includes('VIEW')).click();`,
    [a, b],
  );
}

/** Sets the page's search box's text as typing would. */
export async function typeSearch(app: App, page: string, text: string): Promise<void> {
  await app.executeScript(
    `const input = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);
     input.dispatchEvent(new Event('input', { bubbles: true }));`,
    [`${page} .pw-search-input`, text],
  );
}

/** The rows the page's grid counts. */
export const listedRows = (app: App, page: string) =>
  app.executeScript<number>(`return Number(document.querySelector('${page} .pw-grid').getAttribute('aria-rowcount')) - 1`);

/**
 * Scrolls the page's grid from the top to the end a view at a time, waiting
 * at each view for its rows to be read, and answers every row met once:
 * its place, the text of its first cell (the position) and of the cell at
 * `keyCell`. A row that reads differently when met again answers
 * [-1, "changed", place].
 */
export async function walkList(app: App, page: string, keyCell: number): Promise<[number, string, string][]> {
  await app.setScriptTimeout(150_000);
  return app.executeAsyncScript<[number, string, string][]>(
    `const [page, keyCell, done] = arguments;
     const grid = document.querySelector(page + ' .pw-grid');
     const seen = new Map();
     const settle = () => new Promise((resolve) => {
       const check = () => {
         const rows = grid.querySelectorAll('.pw-grid-body .pw-grid-row');
         if (rows.length > 0 && !grid.querySelector('.pw-grid-pending')) resolve(rows); else setTimeout(check, 10);
       };
       check();
     });
     (async () => {
       grid.scrollTop = 0;
       for (;;) {
         const rows = await settle();
         for (const row of rows) {
           const cells = row.querySelectorAll('.pw-grid-td');
           const at = Number(row.getAttribute('aria-rowindex')) - 2;
           const entry = [at, cells[0].textContent, cells[keyCell].textContent];
           const was = seen.get(at);
           if (was && (was[1] !== entry[1] || was[2] !== entry[2])) { done([[-1, 'changed', String(at)]]); return; }
           seen.set(at, entry);
         }
         if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1) break;
         grid.scrollTop += grid.clientHeight;
         grid.dispatchEvent(new Event('scroll'));
         await new Promise((r) => requestAnimationFrame(() => r()));
       }
       done([...seen.values()].sort((a, b) => a[0] - b[0]));
     })().catch((e) => done([[-1, 'failed', String(e)]]));`,
    [page, keyCell],
  );
}
