// The frame in the real window: title bar and sidebar for a signed-in user,
// every menu link reaching its path, Escape stepping back.
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';
import { SUB_MENUS, type MenuLinkEntry } from './layout/menus';

const SESSION = JSON.stringify({ id: 'U1', companyId: 'C1', companyName: 'Spice Route Kitchen', lastActive: Date.now() });
// Where the picture of the frame goes: $PLATEWISE_FRAME_SHOT, else the run's temporary home.
const shotFile = () => process.env.PLATEWISE_FRAME_SHOT ?? path.join(app.home, 'frame.png');

let app: App;

beforeAll(async () => {
  app = await startApp({ localStorage: { 'platewise.softuser': SESSION } });
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

const pathname = () => app.executeScript<string>('return location.pathname');

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

const textOf = (css: string) => app.executeScript<string>('const e = document.querySelector(arguments[0]); return e ? e.textContent.trim() : null;', [css]);

/** Clicks, as a user would, the element with exactly this text among the matches of `css`. */
async function clickText(css: string, text: string): Promise<void> {
  const found = await app.executeScript<Record<string, string> | null>(
    `const el = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]);
     if (el) el.scrollIntoView({ block: 'nearest' });
     return el ?? null;`,
    [css, text],
  );
  expect(found, `${css} "${text}"`).not.toBeNull();
  await app.click({ id: (found as Record<string, string>)[ELEMENT_KEY] });
}

const waitPath = (expected: string) => until(pathname, expected);

// The address changes at once, but the router draws the new page a moment
// later; what the page shows is awaited, never read right after the address.
const waitActiveLink = (text: string) => until(() => textOf('.pw-nav-link[aria-current="page"]'), text);
const contentChildren = () => app.executeScript<number>('return document.querySelector(".pw-content").childElementCount');

/** Opens the sidebar (unless it is open) and waits for its slide and fade to finish. */
async function openSidebar(): Promise<void> {
  const open = () => app.executeScript<boolean>('return !!document.querySelector(".pw-sidebar-holder.pw-open")');
  if (!(await open())) await app.click('[aria-label="Menu"]');
  const settled = () =>
    app.executeScript<boolean>(`const h = document.querySelector('.pw-sidebar-holder'); const s = document.querySelector('.pw-sidebar');
      return h.getBoundingClientRect().width >= 250 && getComputedStyle(s).opacity === '1';`);
  await until(settled, true);
}

/**
 * A fresh page at `route` with the frame drawn and the sidebar open or
 * closed as asked: each test starts from the state it measures, not from
 * whatever the test before it left.
 */
async function freshFrame(route: string, sidebar: 'open' | 'closed'): Promise<void> {
  await app.open(route);
  await app.waitFor('[data-drag-region]');
  if (sidebar === 'open') await openSidebar();
  else await until(() => app.executeScript<boolean>('return !!document.querySelector(".pw-sidebar-holder.pw-open")'), false);
}

/** A real Escape key press, sent to the page (WebDriver's key code for Escape). */
const escape = () => app.type('body', '\uE00C');

describe('the frame in the window', () => {
  it('shows the title bar with the company name and the sidebar for a signed-in user', async () => {
    await freshFrame('/kot/0/list', 'closed');
    expect(await textOf('.pw-tb-company')).toBe('Spice Route Kitchen');
    const bar = await app.rect('[data-drag-region]');
    expect(bar.height).toBe(45);
    expect(await app.executeScript('return document.querySelectorAll("[data-drag-region] button, [data-drag-region] a").length')).toBe(6);
    await openSidebar();
    expect(await textOf('.pw-sidebar-foot')).toBe('Platewise-2026.12.04');
  });

  it('opens every menu link on its path, and Escape goes one step back', async () => {
    await freshFrame('/kot/0/list', 'open');
    for (const menu of SUB_MENUS) {
      await clickText('.pw-nav-sub', menu.title);
      let previous = await pathname();
      for (const entry of menu.entries.filter((e): e is MenuLinkEntry => e.kind === 'link')) {
        await clickText('.pw-nav-link', entry.text);
        await waitPath(entry.path);
        // The frame stays, and exactly this link is active.
        await waitActiveLink(entry.text);
        await app.find('[data-drag-region]');
        await escape();
        await waitPath(previous);
        await clickText('.pw-nav-link', entry.text);
        await waitPath(entry.path);
        previous = entry.path;
      }
      await clickText('.pw-nav-back', 'Main Menu');
    }
    await clickText('.pw-nav-link', 'Home Dashboard');
    await waitPath('/app/home/01');
  });

  it('opens the settings menu, closes it with Escape and steps back in the same press', async () => {
    await freshFrame('/kot/0/list', 'open');
    await clickText('.pw-nav-sub', 'Kitchen Orders (KOT)');
    await clickText('.pw-nav-link', 'Pending KOTs');
    await waitPath('/kot/0/pending');
    await app.click('[aria-label="Settings"]');
    await app.waitFor('.pw-menu-panel');
    // The window's picture can lag the page by a few frames; let it catch up.
    await new Promise((r) => setTimeout(r, 400));
    await app.screenshot(shotFile());
    await escape();
    await waitPath('/kot/0/list');
    expect(await app.executeScript('return document.querySelector(".pw-menu-panel") === null')).toBe(true);
    await app.click('[aria-label="Settings"]');
    await clickText('.pw-menu-item', 'Reports');
    await waitPath('/rpt/0/list');
    // No route: an empty content area inside the frame.
    await until(contentChildren, 0);
    await app.find('[data-drag-region]');
  });

  it('keeps the title bar and an open sidebar usable above a dialog\'s dimming layer', async () => {
    await freshFrame('/kot/0/pending', 'open');
    await clickText('.pw-nav-sub', 'Kitchen Orders (KOT)');
    // A dialog's layer and panel as the dialogs draw them, over the whole window.
    await app.executeScript(`const layer = document.createElement('div');
      layer.className = 'pw-modal-layer'; layer.id = 'e2e-layer';
      layer.innerHTML = '<div class="pw-modal-panel pw-modal-sm" role="dialog" aria-modal="true">dialog</div>';
      document.body.appendChild(layer);`);
    const onTop = (css: string) =>
      app.executeScript<boolean>(
        `const e = document.querySelector(arguments[0]); const r = e.getBoundingClientRect();
         return e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));`,
        [css],
      );
    expect(await onTop('[aria-label="Settings"]')).toBe(true);
    expect(await onTop('.pw-nav-back')).toBe(true);
    expect(await onTop('.pw-content')).toBe(false);
    // Real clicks, which the driver refuses on a covered element.
    await clickText('.pw-nav-link', 'KOT Datewise');
    await waitPath('/kot/0/list');
    await app.click('[aria-label="Settings"]');
    await app.waitFor('.pw-menu-panel');
    await escape();
    await app.executeScript('document.getElementById("e2e-layer").remove()');
  });

  it('switches between a maximised window and a centred 1024 x 600 one', async () => {
    const maximised = async () => (await app.invoke<boolean>('plugin:window|is_maximized', { label: 'main' })).value;
    if (!(await maximised())) {
      await app.click('[aria-label="Maximise"]');
      await until(maximised, true);
    }
    await app.click('[aria-label="Maximise"]');
    await until(maximised, false);
    await until(() => app.executeScript<number[]>('return [innerWidth, innerHeight]'), [1024, 600]);
    await app.click('[aria-label="Maximise"]');
    await until(maximised, true);
  });

  it('cuts a very long company name with an ellipsis while the buttons keep their places', async () => {
    // Each button is measured from the window edge it keeps to (the menu
    // button from the left, the others from the right), so the two pictures
    // agree whatever width the window has settled at.
    const buttons = () =>
      app.executeScript<(string | number)[][]>(
        `return [...document.querySelectorAll("[data-drag-region] button, [data-drag-region] a")].map((b) => {
           const r = b.getBoundingClientRect();
           return r.left < innerWidth / 2 ? ['left', r.left, r.top, r.width] : ['right', innerWidth - r.left, r.top, r.width];
         });`,
      );
    // Both pictures are taken in the same state: a fresh page with the sidebar
    // closed (as the reload brings it back), in a window whose size has settled.
    await freshFrame('/kot/0/list', 'closed');
    await app.settledViewport();
    const before = await buttons();
    const long = 'The Grand Spice Route Kitchen and Banquet Hall '.repeat(8).trim();
    await app.seedLocalStorage({ 'platewise.softuser': JSON.stringify({ ...JSON.parse(SESSION), companyName: long, lastActive: Date.now() }) });
    await app.waitFor('[data-drag-region]');
    await until(() => textOf('.pw-tb-company'), long);
    await app.settledViewport();
    const name = await app.executeScript<{ cut: boolean; ellipsis: string }>(
      'const e = document.querySelector(".pw-tb-company"); return { cut: e.scrollWidth > e.clientWidth, ellipsis: getComputedStyle(e).textOverflow };',
    );
    expect(name).toEqual({ cut: true, ellipsis: 'ellipsis' });
    expect(await buttons()).toEqual(before);
    // The reload also brought back a closed sidebar showing the main menu.
    expect(await app.executeScript('return [!!document.querySelector(".pw-sidebar-holder.pw-open"), !!document.querySelector(\'nav[aria-label="Main Menu"] .pw-nav-heading\')]')).toEqual([false, true]);
  });
});
