import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { APP_ORIGIN, startApp, stopDisplay, type App } from '../testing/e2e';
import { sleep, until } from '../testing/waitUntil';

// What did not happen can only be seen after a while; what should happen is waited for.
const SETTLE_MS = 500;

describe('the window commands and outside links in the real window', () => {
  let app: App;
  let openerLog: string;

  function opened(): { kind: string; value: string }[] {
    if (!existsSync(openerLog)) return [];
    return readFileSync(openerLog, 'utf8')
      .split('\n')
      .filter((line) => line !== '')
      .map((line) => JSON.parse(line) as { kind: string; value: string });
  }

  async function invokeOk<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
    const answer = await app.invoke<T>(cmd, args);
    expect(answer.error).toBeUndefined();
    return answer.value as T;
  }

  /** Whether the page's own handler took the last link click (null until the click arrived). */
  async function clickTaken(): Promise<boolean | null> {
    return app.executeScript('return window.__e2eClickTaken');
  }

  /** Puts a link on the page and clicks it the way a user would. */

  async function clickLink(href: string, target: string | null): Promise<void> {
    await app.executeScript(
      `const a = document.createElement('a');
       a.id = 'e2e-link';
       a.textContent = 'link';
       a.href = arguments[0];
       if (arguments[1]) a.target = arguments[1];
       a.style.cssText = 'position:fixed;left:300px;top:300px;z-index:99999;padding:20px;background:#ff0';
       document.getElementById('e2e-link')?.remove();
       document.body.appendChild(a);
       window.__e2eClickTaken = null;
       window.addEventListener('click', (e) => { window.__e2eClickTaken = e.defaultPrevented; }, { once: true });`,
      [href, target],
    );
    await app.click('#e2e-link');
  }

  beforeAll(async () => {
    openerLog = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-opener-')), 'opener.jsonl');
    app = await startApp({ env: { PLATEWISE_OPENER_LOG: openerLog } });
    await app.waitFor('#root > *');
  });
  afterAll(async () => {
    await app?.close();
    await stopDisplay();
  });

  it('maximises, then restores to 1024 x 600 logical pixels in the centre of the screen', async () => {
    await invokeOk('plugin:window|maximize', { label: 'main' });
    expect(await invokeOk<boolean>('plugin:window|is_maximized', { label: 'main' })).toBe(true);

    await invokeOk('plugin:window|set_size', { label: 'main', value: { Logical: { width: 1024, height: 600 } } });
    await invokeOk('plugin:window|center', { label: 'main' });
    expect(await invokeOk<boolean>('plugin:window|is_maximized', { label: 'main' })).toBe(false);
    const scale = await invokeOk<number>('plugin:window|scale_factor', { label: 'main' });
    expect(await invokeOk('plugin:window|inner_size', { label: 'main' })).toEqual({ width: 1024 * scale, height: 600 * scale });

    // The page sees the same once the window has caught up: its viewport and its place on the screen.
    const placed = async () => {
      const seen = await app.executeScript<{ width: number; height: number; x: number; y: number; screenW: number; screenH: number }>(
        'return { width: innerWidth, height: innerHeight, x: screenX, y: screenY, screenW: screen.width, screenH: screen.height }',
      );
      const centred = Math.abs(seen.x - (seen.screenW - 1024) / 2) <= 1 && Math.abs(seen.y - (seen.screenH - 600) / 2) <= 1;
      return { width: seen.width, height: seen.height, centred };
    };
    await until(placed, { width: 1024, height: 600, centred: true });
  });

  it('refuses the commands the permission set does not grant', async () => {
    expect(await app.invoke('plugin:window|start_dragging', { label: 'main' })).toEqual({
      error: 'Command plugin:window|start_dragging not allowed by ACL',
    });
    expect(await app.invoke('plugin:dialog|confirm', { message: 'Sure?' })).toEqual({
      error: 'Command plugin:dialog|confirm not allowed by ACL',
    });
  });

  it('sends a _blank link to another origin to the opener and stays on the page', async () => {
    const before = await app.url();
    await clickLink('https://platewise.example.in/help?from=e2e', '_blank');
    await until(clickTaken, true);
    await until(async () => opened(), [{ kind: 'open_url', value: 'https://platewise.example.in/help?from=e2e' }]);
    await sleep(SETTLE_MS);
    expect(await app.url()).toBe(before);
    expect(await app.executeScript('return !!document.getElementById("e2e-link")')).toBe(true);
  });

  it("shows the page's alert in the host's message box", async () => {
    await app.executeScript('alert("Saved.")');
    await until(async () => opened().filter((o) => o.kind === 'message'), [{ kind: 'message', value: 'Saved.' }]);
  });

  it('leaves a same-origin link to the window', async () => {
    const count = opened().length;
    await clickLink(`${APP_ORIGIN}/app/home/01`, '_blank');
    await until(clickTaken, false);
    await clickLink('/app/home/01', null);
    // The plain link navigates the window itself, within its own origin.
    await until(() => app.url(), `${APP_ORIGIN}/app/home/01`);
    await sleep(SETTLE_MS);
    expect(opened()).toHaveLength(count);
  });
});
