// The installed copy on its own: the program of an installation prefix
// ($PLATEWISE_INSTALLED_PREFIX, filled by `cmake --install`; scripts/test.sh
// makes one) starts with the source and build trees hidden behind empty
// folders in its own mount namespace, from the root folder and without
// PLATEWISE_TYPST, so the engine and the templates can come only from the
// prefix. It shows sign-in, signs the demo user in against the stand-in,
// fills the empty print folder with its own templates, and prints a KOT and
// an invoice into the test queue.
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { MENU, OrderWindow } from '../kot/testing/orderWindow';
import { repoRoot } from './bridgeTransport';
import { cupsPdfFolder, printedPdfNames, printedPdfText } from './cupsPdf';
import { startApp, stopDisplay, type App } from './e2e';
import { until } from './waitUntil';

const prefix = process.env.PLATEWISE_INSTALLED_PREFIX;
const DEMO_COMPANY = 'PWDemoCompany0000001';

/** The folders the installed copy must not need: this checkout and the build it came from. */
function hiddenFolders(): string[] {
  const build = process.env.PLATEWISE_BUILD_DIR ? path.resolve(process.env.PLATEWISE_BUILD_DIR) : '';
  return [repoRoot, ...(build && !build.startsWith(repoRoot + path.sep) ? [build] : [])];
}

/** How to get a mount namespace here: as root, or through a user namespace; none when neither works. */
function unshareArgs(): string[] | null {
  for (const args of [['--mount'], ['--map-root-user', '--mount']]) {
    try {
      execFileSync('unshare', [...args, 'true'], { stdio: 'ignore', timeout: 5000 });
      return args;
    } catch {
      // try the next way
    }
  }
  return null;
}

const quote = (s: string) => `'${s.replace(/'/g, `'\\''`)}'`;

/** A launcher outside both trees that hides them and then becomes the installed program. */
function writeLauncher(desk: string, hide: string[], unshare: string[] | null): string {
  const dir = mkdtempSync(path.join(tmpdir(), 'platewise-installed-'));
  const launcher = path.join(dir, 'launch.sh');
  const mounts = hide.map((d) => `mount -t tmpfs -o ro,size=4k,mode=0555 hidden ${quote(d)} || exit 97`).join('; ');
  const body = unshare
    ? `exec unshare ${unshare.join(' ')} sh -c ${quote(`${mounts}; exec "$0" "$@"`)} ${quote(desk)} "$@"`
    : `exec ${quote(desk)} "$@"`;
  writeFileSync(launcher, `#!/bin/sh\ncd /\nunset PLATEWISE_TYPST\n${body}\n`);
  chmodSync(launcher, 0o755);
  return launcher;
}

let app: App;
let w: OrderWindow;
let hidden: string[] = [];

describe.skipIf(!prefix)('the installed copy, away from the source and build trees', () => {
  beforeAll(async () => {
    const desk = path.join(prefix as string, 'bin', 'platewise-desk');
    const unshare = unshareArgs();
    if (unshare) hidden = hiddenFolders();
    else console.warn('no mount namespace here: the installed copy runs with the trees in reach');
    app = await startApp({ binary: writeLauncher(desk, hidden, unshare), runs: desk });
  });

  afterAll(async () => {
    await app?.close();
    await stopDisplay();
  });

  it('starts with both trees out of its reach and shows sign-in', async () => {
    expect(app.pid).not.toBeNull();
    const mounts = readFileSync(`/proc/${app.pid}/mountinfo`, 'utf8').split('\n').map((l) => l.split(' ')[4]);
    for (const folder of hidden) expect(mounts).toContain(folder);
    expect(readFileSync(`/proc/${app.pid}/environ`, 'utf8').split('\0').some((e) => e.startsWith('PLATEWISE_TYPST='))).toBe(false);
    await app.waitFor('[data-page="SignInPage"]');
  });

  it('has filled the empty print folder with the templates it was installed with', () => {
    const print = path.join(app.home, '.local', 'share', 'in.platewise.desk', 'print');
    for (const name of ['kot.typ', 'invoice.typ', 'list_of_items.typ', 'closing_stock.typ'])
      expect(readFileSync(path.join(print, name), 'utf8')).toBe(readFileSync(path.join(prefix as string, 'share', 'platewise-desk', 'templates', name), 'utf8'));
  });

  it('signs the demo user in and prints a KOT and its invoice', async () => {
    await app.type('input[name=phone]', '9876543210');
    await app.type('input[name=password]', 'Demo@1234');
    await app.click('button[name=signin]');
    w = OrderWindow.around(app, DEMO_COMPANY);
    await until(() => w.pathname(), '/app/home/01', 30000, 'the home dashboard');
    await w.seed(MENU, [['T1', 'HALL']]);
    const card = '.pw-kot-card[data-table="T1"]';
    await app.open('/app/home/01');
    await app.waitFor(card);

    const beforeKot = new Set(printedPdfNames());
    await w.press('KOT', card);
    await app.waitFor('.pw-order-tile');
    await app.click('[data-price="P2"]');
    await app.click('[data-price="P3"]');
    await w.press('SAVE + PRINT KOT');
    await until(() => w.pathname(), '/app/home/01', 20000);
    if (cupsPdfFolder) {
      const kot = await printedPdfText(beforeKot, /DAL MAKHANI[\s\S]*BUTTER NAAN/);
      expect(kot).toMatch(/KOT No:\s*1\b/);
      expect(kot).toContain('Table: T1');
    }

    await w.press('VIEW', card);
    await app.waitFor('[data-page="PendingKotsPage"]');
    await w.press('CONVERT TO INVOICE');
    await app.waitFor('[data-page="SalesVoucherPage"]', 20000);
    const beforeInvoice = new Set(printedPdfNames());
    await w.press('SETTLE BILL');
    await app.waitFor('[data-dialog="SettleBillDialog"]');
    await w.fill('input[name="cash"]', '220');
    await w.press('SAVE AND PRINT', '[data-dialog="SettleBillDialog"]');
    await until(async () => (await app.findAll('[data-dialog="SettleBillDialog"]')).length, 0, 20000);
    if (cupsPdfFolder) expect(await printedPdfText(beforeInvoice, /TAX INVOICE/)).toMatch(/220\.00/);
  });
});
