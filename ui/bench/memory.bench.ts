// Memory of the window after many ticket saves: the host process and its web
// view's web process (PSS and RSS, from /proc), with the window signed in on
// the floor, before any save and after 250 and 1,000 one-line tickets saved
// in a row through the page's own controls. Prints the figures and the growth
// after the first 250; checks results only.
//
// It runs twice. First as the window always runs. Then with the script
// engine making every collection a full one (JSC_useGenerationalGC=false):
// normally the pages left behind on each visit are freed only by a full
// collection, which the engine may put off for hundreds of visits, so the
// first figures mix what is kept with what is merely not collected yet; the
// second show what the interface really keeps.
//
//   PLATEWISE_DESK=<build>/host/shell/platewise-desk \
//     npx vitest run --config bench/vitest.bench.config.ts bench/memory.bench.ts

import { afterAll, expect, it } from 'vitest';
import { stopDisplay } from '../testing/e2e';
import { childrenNamed, memoryOf, type Memory } from '../testing/processMemory';
import { MENU, OrderWindow, sleep } from '../kot/testing/orderWindow';

const MARKS = [0, 250, 1000];
// Saves per page script. Every script the driver runs leaves some memory in
// the web process, so few long scripts keep the figure the interface's own.
const CHUNK = 125;

/**
 * The lowest of a few samples a second apart: the web process's script heap
 * is collected on timers, so one sample can land before or after a collection
 * and differ by tens of megabytes from the next.
 */
async function settled(host: number, web: number): Promise<{ host: Memory; web: Memory }> {
  let best = { host: memoryOf(host), web: memoryOf(web) };
  for (let i = 0; i < 4; ++i) {
    await sleep(1000);
    const next = { host: memoryOf(host), web: memoryOf(web) };
    if (next.host.pss + next.web.pss < best.host.pss + best.web.pss) best = next;
  }
  return best;
}

afterAll(() => stopDisplay());

const RUNS: { name: string; env: Record<string, string> }[] = [
  { name: 'as the window runs', env: {} },
  { name: 'with every script-engine collection a full one', env: { JSC_useGenerationalGC: 'false' } },
];

it.each(RUNS)('host and web process memory after 0, 250 and 1,000 ticket saves, $name', { timeout: 900_000 }, async ({ name, env }) => {
  const floor = await OrderWindow.start(`MEM${Date.now()}`, env);
  try {
    await measure(floor, name);
  } finally {
    await floor.app.close();
  }
});

async function measure(floor: OrderWindow, name: string): Promise<void> {
  await floor.seed(MENU, [['T1', 'HALL']]);
  await floor.app.open('/app/home/01');
  await floor.app.waitFor('.pw-kot-card[data-table="T1"]');
  // 125 saves may take longer than the driver's usual 30 s on a busy machine.
  await floor.app.setScriptTimeout(180_000);
  const host = floor.app.pid;
  expect(host).not.toBeNull();
  const [web] = childrenNamed(host as number, 'WebKitWebProces');
  expect(web).toBeDefined();
  const rows: string[] = [];
  const seen: Record<number, { host: Memory; web: Memory }> = {};
  const mb = (kb: number) => `${(kb / 1024).toFixed(1)} MB`;
  let saved = 0;
  for (const mark of MARKS) {
    while (saved < mark) {
      const count = Math.min(CHUNK, mark - saved);
      await floor.saveTicketsInPage(count, 'T1', 'P2');
      saved += count;
    }
    await sleep(1000); // let the page finish what the last save started
    const figures = await settled(host as number, web);
    seen[mark] = figures;
    rows.push(
      `  after ${String(mark).padStart(4)} saves: host PSS ${mb(figures.host.pss)}, RSS ${mb(figures.host.rss)}; ` +
        `web PSS ${mb(figures.web.pss)}, RSS ${mb(figures.web.rss)}; together PSS ${mb(figures.host.pss + figures.web.pss)}`,
    );
  }
  const [n] = await floor.rows("SELECT count(*) AS n FROM restro_kot_master WHERE table_id = 'T1'");
  expect(n.n).toBe(MARKS[MARKS.length - 1]);
  const growth = (m: 'pss' | 'rss') => seen[1000].host[m] + seen[1000].web[m] - (seen[250].host[m] + seen[250].web[m]);
  rows.push(`  growth from 250 to 1,000 saves, host + web: PSS ${mb(growth('pss'))}, RSS ${mb(growth('rss'))}`);
  console.log(`window memory, one-line tickets saved in a row on one table, ${name}:\n${rows.join('\n')}`);
}
