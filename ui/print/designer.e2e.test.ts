// Templates in the real window: kot.typ downloaded from the stand-in through
// the preview's download dialog, edited in the designer with its preview
// following the text, and exported to a PDF that the opener is asked to show.
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { repoRoot } from '../testing/bridgeTransport';
import { CloudStandin } from '../testing/cloudStandin';
import { startApp, stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

const COMPANY = `DSGN${Date.now()}`;
const SESSION = JSON.stringify({ id: 'U1', companyId: COMPANY, companyName: 'Spice Route Kitchen', lastActive: Date.now() });
const openerLog = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-opener-')), 'opener.jsonl');

let own: CloudStandin | null = null;
let app: App;

const printDir = () => path.join(app.home, '.local', 'share', 'in.platewise.desk', 'print');
const pathname = () => app.executeScript<string>('return location.pathname');
const previewImages = () => app.executeScript<string[]>('return [...document.querySelectorAll("#tpl-preview img")].map((i) => i.src)');

beforeAll(async () => {
  try {
    await fetch('http://127.0.0.1:47810/downloads/print/kot.typ');
  } catch {
    own = await CloudStandin.start({ port: 47810 });
  }
  app = await startApp({ env: { PLATEWISE_OPENER_LOG: openerLog }, localStorage: { 'platewise.softuser': SESSION } });
  await app.open('/');
  await until(pathname, '/app/home/01', 20000, 'the home dashboard');
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
  await own?.stop();
});

describe('the template designer in the real window', () => {
  it('downloads kot.typ through the preview dialog', async () => {
    await app.open('/items/0/list');
    await app.clickButton('PRINT');
    await app.clickButton('Download print format', { inDialog: true });
    await until(() => app.executeScript<string>('return document.querySelector("input[name=template-filename]")?.value ?? ""'), 'list_of_items.typ');
    await app.executeScript('const f = document.querySelector("input[name=template-filename]"); f.focus(); f.select();');
    await app.type('input[name=template-filename]', 'kot');
    await app.click('button[name=download-template]');
    await until(() => app.executeScript<boolean>('return !document.querySelector("input[name=template-filename]")'), true, 15000, 'the download dialog to close');
    expect(readFileSync(path.join(printDir(), 'kot.typ'), 'utf8')).toBe(readFileSync(path.join(repoRoot, 'templates', 'kot.typ'), 'utf8'));
  });

  it('previews the edited text as it is typed, then exports it to kot.pdf and opens that', async () => {
    await app.open('/app/print/design/kot.typ');
    await until(async () => (await previewImages()).length > 0, true, 15000, 'the first preview');
    const before = await previewImages();

    await app.executeScript('const t = document.querySelector("textarea[name=template-text]"); t.focus(); t.setSelectionRange(t.value.length, t.value.length);');
    await app.type('textarea[name=template-text]', '\n#text(size: 30pt)[EDITED IN THE DESIGNER]\n');
    await until(async () => JSON.stringify(await previewImages()) !== JSON.stringify(before), true, 15000, 'the preview to follow the text');
    // Nothing was saved: the file is as downloaded.
    expect(readFileSync(path.join(printDir(), 'kot.typ'), 'utf8')).not.toContain('EDITED IN THE DESIGNER');

    await app.clickButton('EXPORT PDF');
    const pdf = path.join(printDir(), 'kot.pdf');
    await until(() => app.executeScript<string>('return document.querySelector(".pw-designer-status")?.textContent ?? ""'), `PDF ready : ${pdf}`, 20000);
    expect(readFileSync(pdf).subarray(0, 5).toString()).toBe('%PDF-');
    expect(existsSync(openerLog) && readFileSync(openerLog, 'utf8')).toContain(JSON.stringify({ kind: 'open_path', value: pdf }));
  });
});
