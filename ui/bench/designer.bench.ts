// Speed of the template designer's PREVIEW in the real window: from the
// press to every page image of the preview decoded by the web view, for each
// shipped template with its sample data (aim: a median under 150 ms). Prints
// figures; checks results only.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/designer.bench.ts

import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, expect, it } from 'vitest';
import { repoRoot } from '../testing/bridgeTransport';
import { deskBinary, startApp, stopDisplay } from '../testing/e2e';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 15);
const TEMPLATES = ['kot', 'invoice', 'list_of_items', 'closing_stock'];

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

afterAll(stopDisplay);

it.skipIf(!existsSync(deskBinary()))('designer PREVIEW to the pages shown, per shipped template', async () => {
  const session = JSON.stringify({ id: 'U1', companyId: `BENCHDSGN${Date.now()}`, companyName: 'Spice Route Kitchen', lastActive: Date.now() });
  const app = await startApp({ localStorage: { 'platewise.softuser': session } });
  try {
    const print = path.join(app.home, '.local', 'share', 'in.platewise.desk', 'print');
    mkdirSync(print, { recursive: true });
    for (const name of TEMPLATES)
      for (const ext of ['typ', 'json']) writeFileSync(path.join(print, `${name}.${ext}`), readFileSync(path.join(repoRoot, 'templates', `${name}.${ext}`)));
    const lines: string[] = [];
    for (const name of TEMPLATES) {
      await app.open(`/app/print/design/${name}.typ`);
      await app.waitFor('#tpl-preview img', 20000);
      const times: number[] = [];
      for (let run = 0; run < RUNS + 1; run++) {
        const ms = await app.executeAsyncScript<number>(
          `const done = arguments[arguments.length - 1];
           const preview = () => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'PREVIEW');
           const start = performance.now();
           preview().click();
           // The press marks the page busy at once; the pages are shown when it is idle again.
           if (!preview().disabled) return done(-1);
           const wait = () => {
             if (preview().disabled) return setTimeout(wait, 1);
             Promise.all([...document.querySelectorAll('#tpl-preview img')].map((i) => i.decode())).then(() => done(performance.now() - start));
           };
           setTimeout(wait, 1);`,
        );
        expect(ms).toBeGreaterThan(0);
        if (run > 0) times.push(ms);
      }
      const pages = await app.executeScript<number>('return document.querySelectorAll("#tpl-preview img").length');
      expect(pages).toBeGreaterThan(0);
      lines.push(`  ${`${name}.typ`.padEnd(20)} ${median(times).toFixed(1)} ms   (${pages} page${pages === 1 ? '' : 's'}; min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)})`);
    }
    console.log([`designer PREVIEW to pages shown, median of ${RUNS} runs (aim: under 150 ms):`, ...lines].join('\n'));
  } finally {
    await app.close();
  }
}, 300000);
