// Template download against the real HTTP, file and document services and
// the cloud stand-in: a template is saved only when it arrived whole, is
// UTF-8 text and compiles with its sample data.
import { mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { repoRoot } from '../testing/bridgeTransport';
import { CloudStandin } from '../testing/cloudStandin';
import { useQuietBridge } from '../testing/quietBridge';
import { DOES_NOT_COMPILE, downloadTemplate, MAX_TEMPLATE_BYTES, NOT_UTF8, TEMPLATE_TOO_LARGE } from './templateDownload';
import { readTemplate, saveTemplate } from './templateStore';

const bridge = useQuietBridge();
const served = mkdtempSync(path.join(tmpdir(), 'platewise-templates-'));
const printDir = () => path.join(bridge.home, '.local', 'share', 'in.platewise.desk', 'print');
const repoKot = readFileSync(path.join(repoRoot, 'templates', 'kot.typ'), 'utf8');
let standin: CloudStandin;
let folder = '';

beforeAll(async () => {
  writeFileSync(path.join(served, 'kot.typ'), repoKot);
  writeFileSync(path.join(served, 'broken.typ'), '#let x = (\n= never closed');
  writeFileSync(path.join(served, 'latin1.typ'), Buffer.from([0x3d, 0x20, 0x43, 0x61, 0x66, 0xe9]));
  writeFileSync(path.join(served, 'my kot.typ'), '= My KOT\n');
  writeFileSync(path.join(served, 'huge.typ'), `= Huge\n${'/'.repeat(MAX_TEMPLATE_BYTES)}`);
  standin = await CloudStandin.start({ args: ['--templates', served] });
  folder = `${standin.url}/downloads/print`;
});
afterAll(() => standin.stop());
beforeEach(() => standin.reset());

describe('downloadTemplate', () => {
  it('saves the template into the print folder under its file name', async () => {
    expect(await downloadTemplate(' kot ', folder)).toBe('kot.typ');
    expect(readFileSync(path.join(printDir(), 'kot.typ'), 'utf8')).toBe(repoKot);
    expect(await downloadTemplate('my kot', folder)).toBe('my kot.typ');
    expect((await readTemplate('my kot.typ')).content).toBe('= My KOT\n');
  });

  it('answers HTTP 404: Not Found for a template the storage does not have, and writes nothing', async () => {
    await expect(downloadTemplate('none', folder)).rejects.toThrow('HTTP 404: Not Found');
    expect(existsSync(path.join(printDir(), 'none.typ'))).toBe(false);
  });

  it('keeps the template in the print folder when the download does not compile, is not UTF-8, arrives cut short or is larger than a template can be', async () => {
    await saveTemplate('broken.typ', repoKot);
    await saveTemplate('latin1.typ', repoKot);
    await saveTemplate('kot.typ', repoKot);
    const compile = downloadTemplate('broken.typ', folder);
    await expect(compile).rejects.toThrow(DOES_NOT_COMPILE);
    await expect(compile).rejects.toThrow(/unclosed delimiter/);
    await expect(downloadTemplate('latin1', folder)).rejects.toThrow(NOT_UTF8);
    await standin.switches({ download: { cutShort: true } });
    await expect(downloadTemplate('kot', folder)).rejects.toThrow();
    await standin.reset();
    await saveTemplate('huge.typ', repoKot);
    await expect(downloadTemplate('huge', folder)).rejects.toThrow(TEMPLATE_TOO_LARGE);
    for (const name of ['broken.typ', 'latin1.typ', 'kot.typ', 'huge.typ']) expect(readFileSync(path.join(printDir(), name), 'utf8')).toBe(repoKot);
  });
});
