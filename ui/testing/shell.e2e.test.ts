import { readdirSync, readFileSync } from 'node:fs';
import { afterAll, describe, expect, it } from 'vitest';
import { APP_ORIGIN, startApp, stopDisplay, waitForExit, type App } from './e2e';
import { until } from './waitUntil';

afterAll(stopDisplay);

/** The web processes under `pid` (its children and theirs: a sandbox may stand between). */
function webProcessesOf(pid: number): number[] {
  const parents = new Map<number, number>();
  const names = new Map<number, string>();
  for (const entry of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      names.set(Number(entry), stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')));
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended while being read
    }
  }
  const under = (p: number): boolean => p === pid || (p > 1 && parents.has(p) && under(parents.get(p) as number));
  return [...names].filter(([p, name]) => name.startsWith('WebKitWebProces') && under(parents.get(p) ?? 0)).map(([p]) => p);
}

function running(pid: number): boolean {
  try {
    return !readFileSync(`/proc/${pid}/stat`, 'utf8').includes(') Z ');
  } catch {
    return false;
  }
}

async function withApp<T>(run: (app: App) => Promise<T>, options: Parameters<typeof startApp>[0] = {}): Promise<T> {
  const app = await startApp(options);
  try {
    return await run(app);
  } finally {
    await app.close();
  }
}

describe('the window', () => {
  it('shows the start page from its embedded files, with its font and policy', () =>
    withApp(async (app) => {
      await app.waitFor('#root > *');
      // The page was the embedded start page, whatever route the interface moved to since.
      expect(await app.executeScript('return performance.getEntriesByType("navigation")[0].name')).toBe(`${APP_ORIGIN}/index.html`);
      expect((await app.url()).startsWith(`${APP_ORIGIN}/`)).toBe(true);
      const page = await app.executeAsyncScript<{ font: boolean; inline: boolean; secure: boolean }>(`
        const done = arguments[arguments.length - 1];
        const s = document.createElement('script');
        s.textContent = 'window.__inlineRan = true';
        document.head.appendChild(s);
        document.fonts.load('16px Inter').then(() => done({
          font: document.fonts.check('16px Inter') && [...document.fonts].some((f) => f.family.replace(/"/g, '') === 'Inter' && f.status === 'loaded'),
          inline: window.__inlineRan === true,
          secure: window.isSecureContext,
        }));`);
      expect(page).toEqual({ font: true, inline: false, secure: true });
    }));

  it('shows the interface again after a reload on a route path', () =>
    withApp(async (app) => {
      await app.open('/app/home/01');
      await app.waitFor('#root > *');
      await app.reload();
      await app.waitFor('#root > *');
      // The route path was answered with the start page, which ran the interface again.
      expect(await app.executeScript('return performance.getEntriesByType("navigation")[0].name')).toBe(`${APP_ORIGIN}/app/home/01`);
      expect(await app.executeScript('return document.querySelectorAll("script[type=module]").length')).toBe(1);
    }));

  it("answers the page's own invoke through the command bridge", () =>
    withApp(async (app) => {
      await app.waitFor('#root > *');
      expect(await app.invoke('greet', { name: 'Asha' })).toEqual({ value: "Hello, Asha! You've been greeted from the native side." });
      expect(await app.invoke('greet', {})).toEqual({
        error: 'invalid args `name` for command `greet`: command greet missing required key name',
      });
      expect(await app.invoke('no_such_command')).toEqual({ error: 'command no_such_command not found' });
    }));

  it('never leaves its own origin', () =>
    withApp(async (app) => {
      await app.waitFor('#root > *');
      // A marker on the page survives only if no navigation replaced it.
      await app.executeScript('window.__stayed = true');
      for (const target of ['file:///etc/hostname', 'data:text/html,<p>away</p>']) {
        await app.executeScript('location.href = arguments[0]', [target]);
        await new Promise((r) => setTimeout(r, 300));
        expect((await app.url()).startsWith(`${APP_ORIGIN}/`)).toBe(true);
        expect(await app.executeScript('return window.__stayed === true')).toBe(true);
      }
    }));

  it('keeps web storage across restarts, also when stopped by a signal', async () => {
    const home = await withApp(async (app) => {
      await app.executeScript('localStorage.setItem("platewise.e2e", "kept")');
      return app.home;
    });
    await withApp(
      async (app) => {
        await app.executeScript('localStorage.setItem("platewise.e2e.signal", "kept too")');
        expect(app.pid).not.toBeNull();
        process.kill(app.pid as number, 'SIGTERM');
        expect(await waitForExit(app.pid as number, 10000)).toBe(true);
      },
      { home },
    );
    const kept = await withApp(
      (app) => app.executeScript('return [localStorage.getItem("platewise.e2e"), localStorage.getItem("platewise.e2e.signal")]'),
      { home },
    );
    expect(kept).toEqual(['kept', 'kept too']);
  });

  it('ends its web process when it closes, also one spinning in a script', async () => {
    await withApp(async (app) => {
      await app.waitFor('#root > *');
      expect(app.pid).not.toBeNull();
      const web = webProcessesOf(app.pid as number);
      expect(web.length).toBeGreaterThan(0);
      await app.executeScript('setTimeout(() => { for (;;) {} }, 50)');
      await new Promise((r) => setTimeout(r, 300));
      process.kill(app.pid as number, 'SIGTERM');
      expect(await waitForExit(app.pid as number, 10000)).toBe(true);
      // Left to itself a spinning web process runs on for many seconds after the host.
      await until(async () => web.filter(running), [], 3000, 'the web process to end');
    });
  });
});
