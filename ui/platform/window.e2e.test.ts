import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { APP_ORIGIN, startApp, stopDisplay, type App } from '../testing/e2e';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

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

  /** Puts a link on the page and clicks it the way a user would. */
  /** Whether the page's own handler took the last link click. */
  async function clickTaken(): Promise<boolean | null> {
    return app.executeScript('return window.__e2eClickTaken');
  }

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
    await sleep(500);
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

    // The page sees the same: its viewport and its place on the 1280 x 1024 screen.
    let seen = { width: 0, height: 0, x: -1, y: -1, screenW: 0, screenH: 0 };
    for (let i = 0; i < 20; i++) {
      seen = await app.executeScript(
        'return { width: innerWidth, height: innerHeight, x: screenX, y: screenY, screenW: screen.width, screenH: screen.height }',
      );
      if (seen.width === 1024 && seen.height === 600) break;
      await sleep(100);
    }
    expect({ width: seen.width, height: seen.height }).toEqual({ width: 1024, height: 600 });
    expect(Math.abs(seen.x - (seen.screenW - 1024) / 2)).toBeLessThanOrEqual(1);
    expect(Math.abs(seen.y - (seen.screenH - 600) / 2)).toBeLessThanOrEqual(1);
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
    expect(await clickTaken()).toBe(true);
    expect(opened()).toEqual([{ kind: 'open_url', value: 'https://platewise.example.in/help?from=e2e' }]);
    expect(await app.url()).toBe(before);
    expect(await app.executeScript('return !!document.getElementById("e2e-link")')).toBe(true);
  });

  it("shows the page's alert in the host's message box", async () => {
    await app.executeScript('alert("Saved.")');
    await sleep(300);
    expect(opened().filter((o) => o.kind === 'message')).toEqual([{ kind: 'message', value: 'Saved.' }]);
  });

  it('leaves a same-origin link to the window', async () => {
    const count = opened().length;
    await clickLink(`${APP_ORIGIN}/app/home/01`, '_blank');
    expect(await clickTaken()).toBe(false);
    await clickLink('/app/home/01', null);
    expect(opened()).toHaveLength(count);
    // The plain link navigates the window itself, within its own origin.
    expect(await app.url()).toBe(`${APP_ORIGIN}/app/home/01`);
  });
});
