// Speed of the window host's start: cold start of platewise-desk (a fresh
// profile each run, so nobody is signed in) from the moment the driver is
// asked to start it to the sign-in page's first paint, beside the same
// measure for the bare window (platewise-bare-window: this host with a
// one-line page), the floor any page starts from; and one `greet` round trip
// from the page through the window's command bridge. Prints medians; checks
// results only.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/startup.bench.ts

import { existsSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { deskBinary, startApp, stopDisplay, type App, type StartOptions } from '../testing/e2e';

const STARTS = Number(process.env.PW_BENCH_STARTS ?? 7);
const CALLS = Number(process.env.PW_BENCH_RUNS ?? 500); // greet calls per start
const bareBinary = path.join(path.dirname(deskBinary()), 'platewise-bare-window');

afterAll(stopDisplay);

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const spread = (values: number[]) =>
  `median of ${values.length}: ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)})`;

/** Wall-clock milliseconds from launch to the page's first contentful paint. */
async function firstPaint(app: App): Promise<number> {
  const at = await app.executeAsyncScript<number | string>(`
    const done = arguments[arguments.length - 1];
    const fallback = setTimeout(() => done('no first contentful paint within 5 s'), 5000);
    new PerformanceObserver((list, observer) => {
      const paint = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (paint) { observer.disconnect(); clearTimeout(fallback); done(performance.timeOrigin + paint.startTime); }
    }).observe({ type: 'paint', buffered: true });`);
  if (typeof at !== 'number') throw new Error(at);
  return at - app.launchedAt;
}

async function coldStarts(options: StartOptions, check: (app: App) => Promise<void> = async () => undefined): Promise<number[]> {
  const times: number[] = [];
  for (let run = 0; run < STARTS; ++run) {
    const app = await startApp(options);
    try {
      times.push(await firstPaint(app));
      await check(app);
    } finally {
      await app.close();
    }
  }
  return times;
}

/** The sign-in page is what the start-up route drew, with no redirect before it. */
async function onSignIn(app: App): Promise<void> {
  expect(await app.executeScript<string>('return document.querySelector("[data-page=SignInPage]") ? location.pathname : "no sign-in page"')).toBe('/');
}

it('cold start to the sign-in page painted, beside the bare window', async () => {
  const lines: string[] = [];
  const signIn = await coldStarts({}, onSignIn);
  lines.push(`window host: cold start to the sign-in page painted (first contentful paint), ${spread(signIn)}`);
  if (existsSync(bareBinary)) {
    const bare = await coldStarts({ binary: bareBinary, readySelector: 'body' });
    lines.push(`window host: cold start of the bare window to its one line painted, ${spread(bare)}`);
    lines.push(`window host: sign-in / bare window = ${(median(signIn) / median(bare)).toFixed(2)}, ${(median(signIn) - median(bare)).toFixed(0)} ms over the floor`);
  } else lines.push(`window host: ${bareBinary} is not built; no floor measured`);
  console.log(lines.join('\n'));
});

it('a greet round trip from the page', async () => {
  const app = await startApp();
  try {
    // The page's clock is coarse (1 ms), so calls are timed in batches.
    const perCall = await app.executeAsyncScript<number[]>(`
      const done = arguments[arguments.length - 1];
      const [batches, size] = arguments;
      (async () => {
        const averages = [];
        for (let b = 0; b < batches; ++b) {
          const t = performance.now();
          for (let i = 0; i < size; ++i) {
            const answer = await window.__platewise.invoke('greet', { name: 'bench' });
            if (!answer.startsWith('Hello, bench!')) throw new Error(answer);
          }
          averages.push((performance.now() - t) / size);
        }
        return averages;
      })().then(done, (e) => done(String(e)));`, [10, Math.max(1, Math.ceil(CALLS / 10))]);
    expect(Array.isArray(perCall)).toBe(true);
    console.log(`window host: greet round trip from the page, median of ${perCall.length} batches of ${Math.ceil(CALLS / 10)}: ${(median(perCall) * 1000).toFixed(0)} µs`);
  } finally {
    await app.close();
  }
});
