// The update download against the real HTTP, file and opener services and
// the cloud stand-in: progress, refusals that write nothing, and the
// installer started only once its signature verifies and no write is in
// flight.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { configureStore } from '@reduxjs/toolkit';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { writeQueue } from '../../db/writeQueue';
import { setTransport } from '../../platform/invoke';
import { openPath } from '../../platform/opener';
import { closeWindow } from '../../platform/window';
import { BridgeTransport } from '../../testing/bridgeTransport';
import { CloudStandin, standinBinary } from '../../testing/cloudStandin';
import { sleep } from '../../testing/waitUntil';
import { downloadToFile, type DownloadProgress } from './downloadToFile';
import { answerUpdateQuestion, startUpdateDownload, updateSlice, type UpdateServices } from './updateSlice';

const SIZE = 3 << 20;
const installerDir = mkdtempSync(path.join(tmpdir(), 'platewise-installers-'));
const openerLog = path.join(mkdtempSync(path.join(tmpdir(), 'platewise-opener-')), 'opener.jsonl');
const bridge = new BridgeTransport({ env: { PLATEWISE_OPENER_LOG: openerLog } });
const desktop = path.join(bridge.home, 'Desktop');
let standin: CloudStandin;
let installerUrl = '';

/** Puts a signed installer in the stand-in's folder; `tamper` changes one byte after signing. */
function publishInstaller(tamper = false): Buffer {
  const bytes = randomBytes(SIZE);
  const file = path.join(installerDir, 'platewise.exe');
  writeFileSync(file, bytes);
  const signed = spawnSync(standinBinary(), ['--sign-file', file], { encoding: 'utf8' });
  expect(signed.status, signed.stderr).toBe(0);
  if (tamper) {
    bytes[1000] ^= 0xff;
    writeFileSync(file, bytes);
  }
  return bytes;
}

function opened(): string[] {
  if (!existsSync(openerLog)) return [];
  return readFileSync(openerLog, 'utf8')
    .split('\n')
    .filter((l) => l !== '')
    .map((l) => (JSON.parse(l) as { kind: string; value: string }).value);
}

beforeAll(async () => {
  standin = await CloudStandin.start({ args: ['--installer', installerDir] });
  installerUrl = `${standin.url}/downloads/installer/platewise.exe`;
  mkdirSync(desktop, { recursive: true });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterAll(async () => {
  await bridge.close();
  await standin.stop();
});
beforeEach(async () => {
  setTransport(bridge);
  await standin.reset();
});

describe('downloadToFile', () => {
  it('reports its progress piece by piece and writes the whole file at the end', async () => {
    const bytes = publishInstaller();
    const target = path.join(desktop, 'platewise.exe');
    const seen: DownloadProgress[] = [];
    expect(await downloadToFile(installerUrl, target, (p) => seen.push(p))).toEqual({ success: true, path: target });
    expect(readFileSync(target).equals(bytes)).toBe(true);
    expect(seen.length).toBeGreaterThan(2);
    expect(seen.at(-1)).toEqual({ percent: 100, downloaded: SIZE, total: SIZE, done: true });
    const during = seen.slice(0, -1);
    expect(during.every((p, i) => !p.done && p.total === SIZE && (i === 0 || p.downloaded > during[i - 1].downloaded))).toBe(true);
    expect(during.at(-1)).toMatchObject({ percent: 100, downloaded: SIZE });
  });

  it('answers HTTP 404: Not Found for a missing file and writes nothing', async () => {
    const target = path.join(desktop, 'none.exe');
    expect(await downloadToFile(`${standin.url}/downloads/installer/none.exe`, target, () => undefined)).toEqual({ success: false, error: 'HTTP 404: Not Found' });
    expect(existsSync(target)).toBe(false);
  });

  it('without a content-length stays at 0 per cent and ends at 100 % with 0 B / 0 B', async () => {
    publishInstaller();
    await standin.switches({ download: { noLength: true } });
    const seen: DownloadProgress[] = [];
    const result = await downloadToFile(installerUrl, path.join(desktop, 'nolength.exe'), (p) => seen.push(p));
    expect(result.success).toBe(true);
    expect(seen.slice(0, -1).every((p) => p.percent === 0 && p.total === 0)).toBe(true);
    expect(seen.at(-1)).toEqual({ percent: 100, downloaded: 0, total: 0, done: true });
  });

  it('keeps the earlier file when the body is cut short', async () => {
    publishInstaller();
    const target = path.join(desktop, 'kept.exe');
    writeFileSync(target, 'the installer downloaded last week');
    await standin.switches({ download: { cutShort: true } });
    expect(await downloadToFile(installerUrl, target, () => undefined)).toEqual({ success: false, error: 'Download failed' });
    expect(readFileSync(target, 'utf8')).toBe('the installer downloaded last week');
  });
});

describe('the update', () => {
  const newStore = () => configureStore({ reducer: { update: updateSlice.reducer } });
  const services = (): UpdateServices => ({
    url: installerUrl,
    openInstaller: openPath,
    closeApplication: closeWindow,
    whenNoWrites: (job) => writeQueue.run(job),
  });
  const sentCommands = (from: number) => bridge.sent.slice(from).map((s) => s.cmd);

  it('refuses a tampered installer, removes it with its signature and keeps the window open', async () => {
    publishInstaller(true);
    const store = newStore();
    await startUpdateDownload(store, `${desktop}//`, services());
    const installer = path.join(desktop, 'platewise.exe');
    expect(store.getState().update.askingFor).toBe(installer);
    expect(existsSync(`${installer}.sig`)).toBe(true);

    const from = bridge.sent.length;
    await answerUpdateQuestion(store, true, services());
    expect(store.getState().update).toMatchObject({
      running: false,
      error: "The installer failed verification: its signature is not the publisher's signature of this file",
    });
    expect(existsSync(installer) || existsSync(`${installer}.sig`)).toBe(false);
    expect(sentCommands(from)).not.toContain('plugin:window|close');
    expect(opened()).not.toContain(installer);
  });

  it('starts a good installer only once the write in flight has finished, then closes the window', async () => {
    publishInstaller();
    const store = newStore();
    await startUpdateDownload(store, desktop, services());
    const installer = path.join(desktop, 'platewise.exe');
    expect(store.getState().update.askingFor).toBe(installer);

    let release: () => void = () => undefined;
    const held = writeQueue.run(() => new Promise<void>((r) => (release = r)));
    const from = bridge.sent.length;
    const answered = answerUpdateQuestion(store, true, services());
    await sleep(300);
    expect(sentCommands(from)).toEqual([]);
    release();
    await held;
    await answered;
    expect(sentCommands(from)).toEqual(['plugin:opener|open_path', 'plugin:window|close']);
    // What starts is the checked private copy, with the downloaded bytes.
    const started = opened().at(-1) ?? '';
    expect(started).not.toBe(installer);
    expect(path.basename(started)).toBe('platewise.exe');
    expect(readFileSync(started)).toEqual(readFileSync(installer));
    expect(statSync(path.dirname(started)).mode & 0o777).toBe(0o700);
    rmSync(path.dirname(started), { recursive: true, force: true });
    expect(store.getState().update).toMatchObject({ running: false, error: '' });
  });

  it('tells a folder that is not a full path', async () => {
    const store = newStore();
    const from = bridge.sent.length;
    await startUpdateDownload(store, 'Desktop', services());
    expect(store.getState().update).toMatchObject({ running: false, error: 'Choose a full folder path for the download, such as /home/you/Desktop' });
    expect(sentCommands(from)).not.toContain('plugin:http|fetch');
  });
});
