// Speed of the window host: cold start of platewise-desk (a fresh profile
// each run) from the moment the driver is asked to start it to the start
// page's first contentful paint, and one `greet` round trip from the page
// through the window's command bridge. Prints medians; checks results only.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/startup.bench.ts

import { afterAll, expect, it } from 'vitest';
import { startApp, stopDisplay } from '../testing/e2e';

const STARTS = Number(process.env.PW_BENCH_STARTS ?? 7);
const CALLS = Number(process.env.PW_BENCH_RUNS ?? 500); // greet calls per start

afterAll(stopDisplay);

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

it('cold start to first paint and a greet round trip', async () => {
  const starts: number[] = [];
  const trips: number[] = [];
  const kinds = new Set<string>();
  for (let run = 0; run < STARTS; ++run) {
    const app = await startApp();
    try {
      // First contentful paint; where the page shows no content yet, its DOM ready time.
      const painted = await app.executeAsyncScript<{ at: number; kind: string }>(`
        const done = arguments[arguments.length - 1];
        const nav = performance.getEntriesByType('navigation')[0];
        const fallback = setTimeout(() => done({ at: performance.timeOrigin + nav.domContentLoadedEventEnd, kind: 'DOM ready' }), 3000);
        new PerformanceObserver((list, observer) => {
          const paint = list.getEntries().find((e) => e.name === 'first-contentful-paint');
          if (paint) { observer.disconnect(); clearTimeout(fallback); done({ at: performance.timeOrigin + paint.startTime, kind: 'first paint' }); }
        }).observe({ type: 'paint', buffered: true });`);
      kinds.add(painted.kind);
      const paintedAt = painted.at;
      starts.push(paintedAt - app.launchedAt);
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
        })().then(done, (e) => done(String(e)));`, [5, Math.max(1, Math.ceil(CALLS / 5))]);
      expect(Array.isArray(perCall)).toBe(true);
      trips.push(...perCall);
    } finally {
      await app.close();
    }
  }
  console.log(
    `window host: cold start to ${[...kinds].join(' / ')}, median of ${STARTS}: ${median(starts).toFixed(0)} ms ` +
      `(min ${Math.min(...starts).toFixed(0)}, max ${Math.max(...starts).toFixed(0)})\n` +
      `window host: greet round trip from the page, median of ${trips.length} batches of ${Math.ceil(CALLS / 5)}: ${(median(trips) * 1000).toFixed(0)} µs`,
  );
});
