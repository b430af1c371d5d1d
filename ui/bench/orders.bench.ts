// Speed of taking a ten-line order in the real window: from SAVE + PRINT KOT
// pressed to the job accepted by CUPS (the page leaves only after lp has
// handed the job to the scheduler), and from SAVE KOT pressed to the ticket
// stored. Times are taken inside the page, from the press to the page's
// navigation back to the floor, and the bridge calls on the way are counted.
// The page is opened from the floor, as staff do, so every run after the
// first finds the interface already loaded. Prints medians of several runs;
// checks results only.
//
//   source scripts/cups-test-queue.sh && start_cups_pdf_queue   # or: bash scripts/test.sh
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/orders.bench.ts

import { readdirSync } from 'node:fs';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { lostScriptResult, stopDisplay } from '../testing/e2e';
import { OrderWindow, sleep, type MenuItem, type Pressed } from '../kot/testing/orderWindow';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 7);
const WARMUP = 1;
const pdfOut = process.env.PLATEWISE_CUPS_PDF_OUT;

const TEN: MenuItem[] = Array.from({ length: 10 }, (_, i) => ({
  id: `B${i + 1}`,
  name: `DISH NUMBER ${i + 1}`,
  cat: 'C1',
  prices: [[`BP${i + 1}`, '1', 'PRIMARY', 10000 + 500 * i]],
}));

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const fixed = (ms: number) => `${ms.toFixed(1)} ms`;

let floor: OrderWindow;

beforeAll(async () => {
  floor = await OrderWindow.start(`BENCH${Date.now()}`);
  await floor.seed(TEN, [['T1', 'HALL']]);
});

afterAll(async () => {
  await floor?.app.close();
  await stopDisplay();
});

const TEN_PRICES = TEN.map((item) => item.prices[0][0]);

/** A run whose answer the driver lost (lostScriptResult) is not timed; its press still counts. */
const MAX_LOST = 3;

interface Measured {
  runs: Pressed[];
  /** Every press made, timed or not. */
  presses: number;
  lost: number;
}

async function measure(button: string): Promise<Measured> {
  const runs: Pressed[] = [];
  let presses = 0;
  let lost = 0;
  while (runs.length < RUNS) {
    await floor.openOrderWith('T1', TEN_PRICES);
    ++presses;
    try {
      const pressed = await floor.pressAndTime(button);
      if (presses > WARMUP) runs.push(pressed);
    } catch (error) {
      if (!lostScriptResult(error) || ++lost > MAX_LOST) throw error;
      await floor.app.waitFor('[data-page="RestaurantDashboardPage"] .pw-kot-card[data-table="T1"]');
    }
  }
  return { runs, presses, lost };
}

const lostNote = (lost: number) => (lost > 0 ? ` (${lost} more not timed: the driver lost the script's answer)` : '');

/** "3 calls (plugin:sql|select, plugin:sql|batch, ...)", commands counted. */
function callList(calls: string[]): string {
  const counts = new Map<string, number>();
  for (const c of calls) counts.set(c, (counts.get(c) ?? 0) + 1);
  return `${calls.length} (${[...counts].map(([c, n]) => (n > 1 ? `${n} × ${c}` : c)).join(', ')})`;
}

it('saves a ten-line ticket', async () => {
  const before = (await floor.rows('SELECT count(*) AS n FROM restro_kot_master'))[0].n as number;
  const { runs, presses, lost } = await measure('save-kot');
  const after = (await floor.rows('SELECT count(*) AS n FROM restro_kot_master'))[0].n as number;
  expect(after - before).toBe(presses);
  const times = runs.map((r) => r.ms);
  const last = runs[runs.length - 1];
  console.log(
    `ticket save, ten lines (SAVE KOT pressed -> stored, page back on the floor): median ${fixed(median(times))} of ${RUNS} runs [${times.map(fixed).join(', ')}]${lostNote(lost)}\n` +
      `bridge calls per ticket save: ${callList(last.calls)}; then the floor: ${callList(last.floorCalls)}`,
  );
});

it.skipIf(!pdfOut)('saves and prints a ten-line ticket to the job accepted by CUPS', async () => {
  const pdfs = () => readdirSync(pdfOut as string).filter((f) => f.endsWith('.pdf')).length;
  const before = pdfs();
  const { runs, presses, lost } = await measure('save-print-kot');
  const times = runs.map((r) => r.ms);
  const deadline = Date.now() + 60_000;
  while (pdfs() < before + presses && Date.now() < deadline) await sleep(250);
  // At least: another test run on this machine may share the queue.
  expect(pdfs()).toBeGreaterThanOrEqual(before + presses);
  console.log(
    `SAVE + PRINT KOT, ten lines (pressed -> job accepted by CUPS): median ${fixed(median(times))} of ${RUNS} runs [${times.map(fixed).join(', ')}]${lostNote(lost)}\n` +
      `bridge calls per SAVE + PRINT KOT: ${callList(runs[runs.length - 1].calls)}`,
  );
});
