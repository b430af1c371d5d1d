// Speed of the data grid in the real window: a grid of 5,000 and of 50,000
// rows from its mount to the first frame painted, and from a scroll to the
// end to the frame showing the last row, beside the time of a frame with
// nothing new to draw. The grid is built on its own
// (bench/gridMount.tsx) and run in the window, over the application's styles.
// Prints medians; checks results only.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/grid.bench.ts

import { build, type Rollup } from 'vite';
import { afterAll, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import type { GridTimes } from './gridMount';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const RUNS = Number(process.env.PW_BENCH_RUNS ?? 5);

afterAll(stopDisplay);

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (ms: number) => `${ms.toFixed(1)} ms`;
const line = (what: string, times: number[]) => console.log(`${what}: median ${fixed(median(times))} of ${times.length} runs [${times.map(fixed).join(', ')}]`);

/** The mount's result so far; a window busy drawing past the driver's timeout answers null. */
async function resultOf(app: App): Promise<GridTimes | string | null> {
  try {
    return await app.executeScript<GridTimes | string | null>('return window.__gridBench.result()');
  } catch (e) {
    if (e instanceof Error && e.name === 'TimeoutError') return null;
    throw e;
  }
}

async function mountScript(): Promise<string> {
  const built = (await build({
    configFile: false,
    mode: 'production',
    logLevel: 'silent',
    root: new URL('..', import.meta.url).pathname,
    oxc: { jsx: { runtime: 'automatic', development: false } },
    define: { 'process.env.NODE_ENV': '"production"' },
    build: {
      write: false,
      minify: true,
      lib: { entry: new URL('./gridMount.tsx', import.meta.url).pathname, formats: ['iife'], name: 'gridMount' },
    },
  })) as Rollup.RollupOutput[];
  const chunk = built.flatMap((b) => b.output).find((o): o is Rollup.OutputChunk => o.type === 'chunk');
  if (!chunk) throw new Error('the grid bundle was not built');
  return chunk.code;
}

it('mounts a 5,000-row and a 50,000-row grid and scrolls each to its end', async () => {
  const script = await mountScript();
  const app = await startApp();
  try {
    await app.waitFor('#root *');
    await app.executeScript(script);
    for (const count of [5000, 50000]) {
      const frames: number[] = [];
      const mounted: number[] = [];
      const scrolled: number[] = [];
      let drawn = 0;
      for (let run = 0; run <= RUNS; ++run) {
        await app.executeScript('window.__gridBench.start(arguments[0])', [count]);
        let times: GridTimes | string | null = null;
        for (const end = Date.now() + 240000; times === null && Date.now() < end; await sleep(100)) times = await resultOf(app);
        if (times === null) throw new Error(`the grid of ${count} rows did not paint in 4 minutes`);
        if (typeof times === 'string') throw new Error(times);
        expect(times.lastShown).toBe(true);
        drawn = times.drawn;
        if (run > 0) {
          frames.push(times.frame);
          mounted.push(times.mounted);
          scrolled.push(times.scrolledToEnd);
        }
      }
      const rows = count.toLocaleString('en-IN');
      line(`grid of ${rows} rows, mount -> painted (${drawn} rows drawn)`, mounted);
      line(`grid of ${rows} rows, scroll to the end -> last row painted`, scrolled);
      line(`  (a frame with nothing new to draw, beside it)`, frames);
    }
  } finally {
    await app.close();
  }
});
