// The maintenance pages in the real window: a backup found on disk, the
// setup page's values after the application is opened again, and the update
// download: its progress, a tampered installer refused with the window left
// open, and a good one started after the question, closing the window.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { CloudStandin, standinBinary } from '../testing/cloudStandin';
import { startApp, stopDisplay, waitForExit, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

// The interface is built with the stand-in's default address.
const STANDIN = 'http://127.0.0.1:47810';
const COMPANY = `MAINT${Date.now()}`;
const SESSION = JSON.stringify({ id: 'U1', companyId: COMPANY, companyName: 'Spice Route Kitchen', lastActive: Date.now() });
const backupLocation = mkdtempSync(path.join(tmpdir(), 'platewise-backups-'));
const openerLog = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-opener-')), 'opener.jsonl');
const home = mkdtempSync(path.join(tmpdir(), 'platewise-e2e-'));
const env = { PLATEWISE_DIALOG_FOLDER: backupLocation, PLATEWISE_OPENER_LOG: openerLog };

let own: CloudStandin | null = null;
let installers: string | undefined;
let app: App;

async function answering(): Promise<boolean> {
  try {
    await fetch(`${STANDIN}/downloads/print/kot.typ`);
    return true;
  } catch {
    return false;
  }
}

async function switches(body: unknown): Promise<void> {
  const r = await fetch(`${STANDIN}/__standin/switches`, { method: 'POST', body: JSON.stringify(body) });
  expect(r.ok, await r.text()).toBe(true);
}

/** Puts a signed installer where the stand-in serves it; `tamper` changes a byte after signing. */
function publishInstaller(tamper: boolean): void {
  const file = path.join(installers as string, 'platewise.exe');
  const bytes = randomBytes(2 << 20);
  writeFileSync(file, bytes);
  expect(spawnSync(standinBinary(), ['--sign-file', file]).status).toBe(0);
  if (tamper) {
    bytes[4096] ^= 1;
    writeFileSync(file, bytes);
  }
}

const opened = () => (existsSync(openerLog) ? readFileSync(openerLog, 'utf8') : '');
const textOf = (css: string) => app.executeScript<string>('return document.querySelector(arguments[0])?.textContent ?? ""', [css]);

async function openSignedIn(): Promise<App> {
  const started = await startApp({ home, env, localStorage: { 'platewise.softuser': SESSION } });
  await started.open('/');
  await until(() => started.executeScript<string>('return location.pathname'), '/app/home/01', 20000, 'the home dashboard');
  return started;
}

beforeAll(async () => {
  if (await answering()) {
    installers = process.env.PLATEWISE_STANDIN_INSTALLERS;
  } else {
    installers = mkdtempSync(path.join(tmpdir(), 'platewise-installers-'));
    own = await CloudStandin.start({ port: 47810, args: ['--installer', installers] });
  }
  mkdirSync(path.join(home, 'Desktop'), { recursive: true });
  app = await openSignedIn();
});

afterAll(async () => {
  if (installers) await switches({ download: {} }).catch(() => undefined);
  await app?.close();
  await stopDisplay();
  await own?.stop();
});

describe('maintenance in the real window', () => {
  it('backs the company up into the chosen location', async () => {
    await app.open('/app/0/backup');
    await app.click('button[name=change]');
    await until(() => app.executeScript<string>('return document.querySelector("input[name=backup-location]")?.value ?? ""'), backupLocation);
    await app.click('button[name=backup]');
    await until(async () => (await textOf('.pw-maint-success')).startsWith('Backup saved to '), true, 15000, 'the success message');
    const saved = (await textOf('.pw-maint-success')).slice('Backup saved to '.length);
    expect(path.dirname(saved)).toBe(path.join(backupLocation, 'backup'));
    expect(readdirSync(path.join(backupLocation, 'backup'))).toEqual([path.basename(saved)]);
    expect(path.basename(saved)).toMatch(new RegExp(`^${COMPANY}_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.db$`));
    expect(readFileSync(saved).subarray(0, 15).toString()).toBe('SQLite format 3');
  });

  it('keeps the inventory settings when the application is opened again', async () => {
    await app.open('/app/0/setting');
    await app.clickButton('2INVENTORY');
    await app.executeScript(
      `const s = document.getElementById('inv-cfg-1001');
       Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(s, 'NO');
       s.dispatchEvent(new Event('change', { bubbles: true }));`,
    );
    await app.clickButton('Save');
    await until(() => textOf('.pw-setup-saved'), 'Saved');

    await app.close();
    app = await openSignedIn();
    await app.open('/app/0/setting');
    await app.clickButton('2INVENTORY');
    await until(() => app.executeScript<string>('return document.getElementById("inv-cfg-1001")?.value ?? ""'), 'NO');
  });

  // Another program's stand-in on 47810 serves no installer folder of ours
  // (scripts/test.sh starts one that does, and exports its folder).
  const NO_INSTALLERS = 'the stand-in on 47810 was started without --installer $PLATEWISE_STANDIN_INSTALLERS';

  it('refuses a tampered installer and keeps the window open', async (ctx) => {
    if (!installers) ctx.skip(NO_INSTALLERS);
    publishInstaller(true);
    await switches({ download: { trickleMs: 40 } });
    await app.open('/app/0/download');
    await until(() => app.executeScript<string>('return document.querySelector("input[name=download-location]")?.value ?? ""'), path.join(home, 'Desktop'));
    await app.click('button[name=download]');
    await until(async () => /^Downloading\.\.\. \d+% \(\d/.test(await textOf('.pw-update-progress')), true, 15000, 'a percent in the progress');
    await app.clickButton('Install', { inDialog: true });
    await until(() => textOf('.pw-maint-error'), "The installer failed verification: its signature is not the publisher's signature of this file", 15000);
    expect(existsSync(path.join(home, 'Desktop', 'platewise.exe'))).toBe(false);
    expect(opened()).not.toContain('platewise.exe');
    expect(await app.executeScript<string>('return location.pathname')).toBe('/app/0/download');
  });

  it('starts a good installer once confirmed, and the window closes', async (ctx) => {
    if (!installers) ctx.skip(NO_INSTALLERS);
    publishInstaller(false);
    await switches({ download: {} });
    await app.click('button[name=download]');
    await app.clickButton('Install', { inDialog: true });
    expect(app.pid).not.toBeNull();
    expect(await waitForExit(app.pid as number, 20000)).toBe(true);
    // Started from its checked private copy, not from the Desktop.
    expect(opened()).toMatch(/platewise-installer-[^/"]+\/platewise\.exe/);
    expect(opened()).not.toContain(path.join(home, 'Desktop', 'platewise.exe'));
  });
});
