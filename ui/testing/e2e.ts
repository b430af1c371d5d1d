// End-to-end harness: the real executable (platewise-desk --automation) in a
// virtual X display, driven by WebKitWebDriver over the W3C WebDriver
// protocol. One display per test file; one driver and one application per
// `startApp`, each with its own temporary HOME so tests never share storage.
//
//   const app = await startApp();
//   await app.waitFor('#root *');
//   await app.close();
//   afterAll(stopDisplay);

import { spawn, type ChildProcess } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readdirSync, readFileSync, readlinkSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repoRoot } from './bridgeTransport';

export const APP_ORIGIN = 'platewise://localhost';
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

/** The window executable: $PLATEWISE_DESK, else the one the default build gives. */
export function deskBinary(): string {
  return process.env.PLATEWISE_DESK ?? path.join(repoRoot, 'build', 'host', 'shell', 'platewise-desk');
}

// ---- the display -----------------------------------------------------------

interface Display {
  name: string;
  process: ChildProcess;
}

let display: Promise<Display> | null = null;
const running = new Set<ChildProcess>();

function track(child: ChildProcess): ChildProcess {
  running.add(child);
  child.on('exit', () => running.delete(child));
  return child;
}

process.on('exit', () => {
  for (const child of running) child.kill('SIGKILL');
});

/** Starts Xvfb on a free display (Xvfb picks it) once per test file. */
export function startDisplay(): Promise<Display> {
  if (display) return display;
  display = new Promise<Display>((resolve, reject) => {
    const xvfb = track(
      spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
      }),
    );
    let out = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    xvfb.on('error', (e) => reject(e));
    xvfb.stdio[3]?.on('data', (chunk: Buffer) => {
      out += chunk.toString();
      if (out.includes('\n')) {
        clearTimeout(timer);
        resolve({ name: `:${out.trim()}`, process: xvfb });
      }
    });
  });
  return display;
}

// Temporary homes made here; removed with the display (PLATEWISE_E2E_KEEP=1 keeps them and their e2e.log).
const madeHomes: string[] = [];

/** Stops the display and everything still running, removes the temporary homes; call it in afterAll. */
export async function stopDisplay(): Promise<void> {
  for (const child of running) child.kill('SIGKILL');
  display = null;
  if (process.env.PLATEWISE_E2E_KEEP === '1') return;
  await sleep(200);
  // Best effort: the web view's helper processes may still be finishing writes.
  for (const home of madeHomes.splice(0)) {
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch {
      // left for the system's temporary-file cleanup
    }
  }
}

// ---- the driver ------------------------------------------------------------

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

interface WireAnswer {
  value: unknown;
}

class WebDriverError extends Error {}

async function request(base: string, method: string, route: string, body?: unknown, timeoutMs = 30000): Promise<unknown> {
  const response = await fetch(base + route, {
    method,
    headers: body === undefined ? undefined : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  });
  const answer = (await response.json()) as WireAnswer;
  if (!response.ok) {
    const v = answer.value as { error?: string; message?: string } | undefined;
    throw new WebDriverError(`${method} ${route}: ${v?.error ?? response.status} ${v?.message ?? ''}`.trim());
  }
  return answer.value;
}

/** Child processes of `parent` running `binary`, from /proc. */
function childrenRunning(parent: number, binary: string): number[] {
  const found: number[] = [];
  // The link names the program as the kernel found it: whole, with no relative step or link left.
  const program = existsSync(binary) ? realpathSync(binary) : binary;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === parent && readlinkSync(`/proc/${entry}/exe`) === program) found.push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  return found;
}

export interface StartOptions {
  /** Another window executable to drive (a benchmark's bare window); platewise-desk by default. */
  binary?: string;
  /** The program `binary` execs when it is a wrapper, to find the application's process by. */
  runs?: string;
  /** What shows that the page is up; the interface's root by default. */
  readySelector?: string;
  /** The fake home folder; a new temporary one by default (reuse it to test persistence). */
  home?: string;
  /** Extra environment for the application (e.g. PLATEWISE_OPENER_LOG). */
  env?: Record<string, string>;
  /** Web-storage entries set before the interface runs again (the page is reloaded). */
  localStorage?: Record<string, string>;
  /** Milliseconds to wait for the session; a missing --automation makes it hang. */
  timeoutMs?: number;
}

export interface ElementRef {
  id: string;
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** One running application driven through one WebDriver session. */
export class App {
  private constructor(
    readonly home: string,
    private readonly base: string,
    private readonly session: string,
    private readonly driver: ChildProcess,
    readonly pid: number | null,
    /** Wall-clock milliseconds just before the driver was asked to start the application. */
    readonly launchedAt: number,
  ) {}

  static async start(options: StartOptions = {}): Promise<App> {
    const binary = options.binary ?? deskBinary();
    if (!existsSync(binary)) throw new Error(`${binary} is not built`);
    const screen = await startDisplay();
    let home = options.home;
    if (!home) {
      home = mkdtempSync(path.join(tmpdir(), 'platewise-e2e-'));
      madeHomes.push(home);
    }
    const port = await freePort();
    const env = {
      ...process.env,
      DISPLAY: screen.name,
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_DATA_HOME: path.join(home, '.local', 'share'),
      XDG_CACHE_HOME: path.join(home, '.cache'),
      XDG_DESKTOP_DIR: path.join(home, 'Desktop'),
      XDG_DOWNLOAD_DIR: path.join(home, 'Downloads'),
      LIBGL_ALWAYS_SOFTWARE: '1',
      ...options.env,
    };
    delete (env as Record<string, string | undefined>).WAYLAND_DISPLAY;
    // The driver's and the application's output (page console included) for when a test fails.
    const log = openSync(path.join(home, 'e2e.log'), 'a');
    const driver = track(spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', log, log] }));
    closeSync(log);
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; ; i++) {
      try {
        await request(base, 'GET', '/status', undefined, 1000);
        break;
      } catch (e) {
        if (i > 100) throw new Error(`WebKitWebDriver did not start: ${String(e)}`);
        await sleep(50);
      }
    }
    const launchedAt = Date.now();
    const created = (await request(
      base,
      'POST',
      '/session',
      { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } },
      options.timeoutMs ?? 30000,
    )) as { sessionId: string };
    const pid = childrenRunning(driver.pid ?? -1, options.runs ?? binary)[0] ?? null;
    const app = new App(home, base, created.sessionId, driver, pid, launchedAt);
    await app.call('POST', '/timeouts', { implicit: 5000, script: 30000 });
    await app.waitFor(options.readySelector ?? '#root');
    if (options.localStorage) await app.seedLocalStorage(options.localStorage);
    return app;
  }

  /** The driver's limit for one page script; the request waits a little longer than it. */
  private scriptLimitMs = 30000;

  private call(method: string, route: string, body?: unknown): Promise<unknown> {
    return request(this.base, method, `/session/${this.session}${route}`, body, this.scriptLimitMs + 5000);
  }

  /** Lets page scripts run up to `ms` (30 s from the start). */
  async setScriptTimeout(ms: number): Promise<void> {
    await this.call('POST', '/timeouts', { script: ms });
    this.scriptLimitMs = ms;
  }

  /** Runs a function body in the page; `arguments` holds `args`. */
  async executeScript<T = unknown>(body: string, args: unknown[] = []): Promise<T> {
    return (await this.call('POST', '/execute/sync', { script: body, args })) as T;
  }

  /** Runs an asynchronous body; it answers by calling the last argument. */
  async executeAsyncScript<T = unknown>(body: string, args: unknown[] = []): Promise<T> {
    return (await this.call('POST', '/execute/async', { script: body, args })) as T;
  }

  /** The page's own `invoke` (exposed to driven windows only); rejections come back as { error }. */
  async invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<{ value?: T; error?: string }> {
    return this.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       window.__platewise.invoke(arguments[0], arguments[1]).then((value) => done({ value }), (e) => done({ error: String(e && e.message || e) }));`,
      [cmd, args],
    );
  }

  async url(): Promise<string> {
    return (await this.call('GET', '/url')) as string;
  }

  /** Loads a path of the application's origin (e.g. "/app/home/01"). */
  async open(routePath: string): Promise<void> {
    await this.call('POST', '/url', { url: APP_ORIGIN + routePath });
  }

  async reload(): Promise<void> {
    await this.call('POST', '/refresh', {});
  }

  /** Sets web-storage entries and reloads, so the interface starts with them. */
  async seedLocalStorage(entries: Record<string, string>): Promise<void> {
    await this.executeScript('for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v);', [entries]);
    await this.reload();
    await this.waitFor('#root');
  }

  async find(css: string): Promise<ElementRef> {
    const found = (await this.call('POST', '/element', { using: 'css selector', value: css })) as Record<string, string>;
    return { id: found[ELEMENT_KEY] };
  }

  async findAll(css: string): Promise<ElementRef[]> {
    for (let attempt = 1; ; attempt++) {
      try {
        const found = (await this.call('POST', '/elements', { using: 'css selector', value: css })) as Record<string, string>[];
        return found.map((f) => ({ id: f[ELEMENT_KEY] }));
      } catch (e) {
        // An element the query matched left the page before the driver could name it: ask again.
        if (attempt >= 3 || !String(e).includes('stale element reference')) throw e;
      }
    }
  }

  /** Waits until an element matches (the implicit wait, retried up to `timeoutMs`). */
  async waitFor(css: string, timeoutMs = 15000): Promise<ElementRef> {
    const end = Date.now() + timeoutMs;
    for (;;) {
      try {
        return await this.find(css);
      } catch (e) {
        if (Date.now() > end) throw e;
        await sleep(100);
      }
    }
  }

  async click(target: string | ElementRef): Promise<void> {
    const el = typeof target === 'string' ? await this.find(target) : target;
    await this.call('POST', `/element/${el.id}/click`, {});
  }

  /**
   * Clicks the enabled button whose text or aria-label is `label` (inside the
   * open dialog with `inDialog`), waiting up to `timeoutMs` for it to appear.
   */
  async clickButton(label: string, { inDialog = false, timeoutMs = 15000 } = {}): Promise<void> {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const clicked = await this.executeScript<boolean>(
        `const root = arguments[1] ? document.querySelector('[role="dialog"]') : document;
         const b = root && [...root.querySelectorAll('button')].find((e) => (e.textContent.trim() === arguments[0] || e.getAttribute('aria-label') === arguments[0]) && !e.disabled);
         if (!b) return false;
         b.click();
         return true;`,
        [label, inDialog],
      );
      if (clicked) return;
      if (Date.now() > end) throw new Error(`no enabled button "${label}"${inDialog ? ' in the dialog' : ''} within ${timeoutMs} ms`);
      await sleep(100);
    }
  }

  async type(target: string | ElementRef, text: string): Promise<void> {
    const el = typeof target === 'string' ? await this.find(target) : target;
    await this.call('POST', `/element/${el.id}/value`, { text });
  }

  async text(target: string | ElementRef): Promise<string> {
    const el = typeof target === 'string' ? await this.find(target) : target;
    return (await this.call('GET', `/element/${el.id}/text`)) as string;
  }

  /**
   * The page's size once the window has stopped changing it: the same for
   * `steadyReads` reads in a row. A maximise or restore is reported by the
   * host before the window has its new size, so a test that measures layout
   * waits for this first.
   */
  async settledViewport(steadyReads = 4, timeoutMs = 10000): Promise<[number, number]> {
    const end = Date.now() + timeoutMs;
    let last = '';
    let steady = 0;
    for (;;) {
      const size = await this.executeScript<[number, number]>('return [innerWidth, innerHeight]');
      const key = JSON.stringify(size);
      steady = key === last ? steady + 1 : 1;
      last = key;
      if (steady >= steadyReads) return size;
      if (Date.now() > end) throw new Error(`the window's size did not settle (last ${key})`);
      await sleep(100);
    }
  }

  async rect(target: string | ElementRef): Promise<Rect> {
    const el = typeof target === 'string' ? await this.find(target) : target;
    return (await this.call('GET', `/element/${el.id}/rect`)) as Rect;
  }

  /** A PNG of the whole window; written to `file` when given. */
  async screenshot(file?: string): Promise<Buffer> {
    const png = Buffer.from((await this.call('GET', '/screenshot')) as string, 'base64');
    if (file) writeFileSync(file, png);
    return png;
  }

  /** Ends the session, then makes sure the application and driver are gone. */
  async close(): Promise<void> {
    try {
      await this.call('DELETE', '');
    } catch {
      // the window may already have closed itself
    }
    // A busy machine may need a while to close the window and write its storage; killing it sooner loses that.
    if (this.pid) await waitForExit(this.pid, 10000);
    if (this.pid) {
      try {
        process.kill(this.pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    this.driver.kill('SIGTERM');
  }
}

export function startApp(options: StartOptions = {}): Promise<App> {
  return App.start(options);
}

function alive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return !readFileSync(`/proc/${pid}/stat`, 'utf8').includes(') Z ');
  } catch {
    return false;
  }
}

/** Waits until the process is gone; answers whether it went. */
export async function waitForExit(pid: number, timeoutMs: number): Promise<boolean> {
  const end = Date.now() + timeoutMs;
  while (alive(pid)) {
    if (Date.now() > end) return false;
    await sleep(50);
  }
  return true;
}

/**
 * WebKitWebDriver now and then answers a page script that was waiting across
 * a step in the page's address history with "Could not parse script result",
 * although the script itself ran to its end.
 */
export function lostScriptResult(error: unknown): boolean {
  return error instanceof Error && error.message.includes('Could not parse script result');
}
