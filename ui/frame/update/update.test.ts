import { describe, expect, it } from 'vitest';
import { configureStore } from '@reduxjs/toolkit';
import { InvokeError, setTransport, type InvokeArgs, type RawCall } from '../../platform/invoke';
import { progressText } from './DownloadUpdatePage';
import { MAX_INSTALLER_BYTES, announcedLength, downloadToFile, percentOf, tooLargeText, type DownloadProgress } from './downloadToFile';
import { formatBytes } from './formatBytes';
import { trimFolder } from './installerPath';
import { answerUpdateQuestion, startUpdateDownload, updateSlice, type UpdateServices } from './updateSlice';

describe('formatBytes', () => {
  it.each([
    [0, '0 B'],
    [undefined, '0 B'],
    [Number.NaN, '0 B'],
    ['12', '0 B'],
    [1, '1 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [1572864, '1.5 MB'],
    [3145728, '3.0 MB'],
    [1024 ** 3, '1.0 GB'],
    [5.5 * 1024 ** 3, '5.5 GB'],
  ])('%s reads %s', (n, text) => expect(formatBytes(n)).toBe(text));
});

describe('download progress', () => {
  const at = (downloaded: number, total: number): string => progressText({ percent: percentOf(downloaded, total), downloaded, total, done: false });

  it.each([
    [1536, 3145728, 0, 'Downloading...'],
    [1572864, 3145728, 50, 'Downloading... 50% (1.5 MB / 3.0 MB)'],
    [3145728, 3145728, 100, 'Downloading... 100% (3.0 MB / 3.0 MB)'],
    [31457, 3145728, 1, 'Downloading... 1% (30.7 KB / 3.0 MB)'],
    [500, 0, 0, 'Downloading...'],
    [4000000, 3145728, 100, 'Downloading... 100% (3.8 MB / 3.0 MB)'],
  ])('%d of %d bytes is %d per cent', (downloaded, total, percent, text) => {
    expect(percentOf(downloaded, total)).toBe(percent);
    expect(at(downloaded, total)).toBe(text);
  });

  it('ends at 100 per cent with 0 B / 0 B when no size was announced', () => {
    expect(progressText({ percent: 100, downloaded: 0, total: 0, done: true })).toBe('Downloading... 100% (0 B / 0 B)');
  });

  it.each([
    [null, 0],
    ['3145728', 3145728],
    [' 42 ', 42],
    ['12abc', 0],
    ['3.5', 0],
    ['-1', 0],
    ['', 0],
    ['99999999999999999999', 0],
  ])('a content-length of %j announces %d bytes', (header, n) => expect(announcedLength(header)).toBe(n));
});

describe('the installer folder', () => {
  it.each([
    ['C:\\Setup\\', 'C:\\Setup'],
    ['C:\\Setup//', 'C:\\Setup'],
    ['/home/asha/Desktop/', '/home/asha/Desktop'],
    ['/home/asha/Desktop', '/home/asha/Desktop'],
    ['/tmp/\\/\\', '/tmp'],
  ])('%s is trimmed to %s', (folder, trimmed) => expect(trimFolder(folder)).toBe(trimmed));
});

/** A host whose HTTP client answers one response: its head and its body blocks. */
function fakeDownloadHost(headers: [string, string][], blocks: Uint8Array[], sent: string[] = []) {
  const written: { path: string; bytes: Uint8Array }[] = [];
  let next = 0;
  setTransport({
    async call(cmd: string, args: InvokeArgs | RawCall) {
      sent.push(cmd);
      switch (cmd) {
        case 'plugin:http|fetch':
          return { kind: 'json', value: 1 };
        case 'plugin:http|fetch_send':
          return { kind: 'json', value: { status: 200, statusText: 'OK', url: 'http://x/y', headers, rid: 1 } };
        case 'plugin:http|fetch_read_body': {
          const piece = blocks[next++];
          if (!piece) return { kind: 'bytes', value: Uint8Array.of(1) };
          const block = new Uint8Array(piece.length + 1);
          block.set(piece);
          return { kind: 'bytes', value: block };
        }
        case 'plugin:http|fetch_cancel_body':
          return { kind: 'json', value: null };
        case 'plugin:fs|write_file':
          written.push({ path: decodeURIComponent((args as RawCall).headers.path), bytes: (args as RawCall).body });
          return { kind: 'json', value: null };
        default:
          throw new InvokeError(`command ${cmd} not found`);
      }
    },
  });
  return written;
}

describe('downloadToFile', () => {
  const piece = (n: number) => new Uint8Array(n).fill(7);

  it('writes nothing when the body is longer or shorter than its announced length', async () => {
    for (const blocks of [[piece(600), piece(600)], [piece(600)]]) {
      const written = fakeDownloadHost([['content-length', '1000']], blocks);
      const seen: DownloadProgress[] = [];
      expect(await downloadToFile('http://x/y', '/d/platewise.exe', (p) => seen.push(p))).toEqual({ success: false, error: 'Download failed' });
      expect(written).toEqual([]);
      expect(seen.every((p) => p.percent >= 0 && p.percent <= 100 && !p.done)).toBe(true);
    }
  });

  it.each<[string, [string, string][], number, number]>([
    ['announces more than the limit', [['content-length', String(MAX_INSTALLER_BYTES + 1)]], MAX_INSTALLER_BYTES, 0],
    ['announces no size and sends more than the limit', [], 1000, 2],
  ])('refuses a body that %s, reading no further and writing nothing', async (_case, headers, limit, piecesRead) => {
    const sent: string[] = [];
    const written = fakeDownloadHost(headers, [piece(600), piece(600), piece(600), piece(600)], sent);
    expect(await downloadToFile('http://x/y', '/d/platewise.exe', () => undefined, limit)).toEqual({ success: false, error: tooLargeText(limit) });
    expect(written).toEqual([]);
    expect(sent.filter((c) => c === 'plugin:http|fetch_read_body')).toHaveLength(piecesRead);
    expect(sent.filter((c) => c === 'plugin:http|fetch_cancel_body')).toHaveLength(1);
  });

  it('names the limits as sizes', () => {
    expect([tooLargeText(MAX_INSTALLER_BYTES), tooLargeText(4096)]).toEqual(['The download is larger than 512.0 MB.', 'The download is larger than 4.0 KB.']);
  });

  it('reports every piece, then 100 per cent once written', async () => {
    const written = fakeDownloadHost([['Content-Length', '1000']], [piece(250), piece(750)]);
    const seen: DownloadProgress[] = [];
    expect(await downloadToFile('http://x/y', '/d/platewise.exe', (p) => seen.push(p))).toEqual({ success: true, path: '/d/platewise.exe' });
    expect(seen).toEqual([
      { percent: 25, downloaded: 250, total: 1000, done: false },
      { percent: 100, downloaded: 1000, total: 1000, done: false },
      { percent: 100, downloaded: 1000, total: 1000, done: true },
    ]);
    expect(written.map((w) => [w.path, w.bytes.length])).toEqual([['/d/platewise.exe', 1000]]);
  });
});

describe('the update question', () => {
  const storeAsking = (installer: string | null) => {
    const store = configureStore({ reducer: { update: updateSlice.reducer } });
    if (installer) {
      store.dispatch(updateSlice.actions.started());
      store.dispatch(updateSlice.actions.asked(installer));
    }
    return store;
  };

  function services(openFails?: string) {
    const steps: string[] = [];
    const s: UpdateServices = {
      url: 'http://x/platewise.exe',
      openInstaller: async (path) => {
        steps.push(`open ${path}`);
        if (openFails) throw new InvokeError(openFails);
      },
      closeApplication: async () => {
        steps.push('close');
      },
      whenNoWrites: async (job) => {
        steps.push('writes held');
        const answer = await job();
        steps.push('writes released');
        return answer;
      },
    };
    return { s, steps };
  }

  it('on yes starts the installer and then closes, with writes held; on later does neither', async () => {
    const yes = storeAsking('/d/platewise.exe');
    const { s, steps } = services();
    await answerUpdateQuestion(yes, true, s);
    expect(steps).toEqual(['writes held', 'open /d/platewise.exe', 'close', 'writes released']);
    expect(yes.getState().update).toMatchObject({ running: false, askingFor: null, error: '' });

    const later = storeAsking('/d/platewise.exe');
    const second = services();
    await answerUpdateQuestion(later, false, second.s);
    expect(second.steps).toEqual([]);
    expect(later.getState().update).toMatchObject({ running: false, askingFor: null });
  });

  it('keeps the window open and shows the refusal when the installer does not start', async () => {
    const store = storeAsking('/d/platewise.exe');
    const { s, steps } = services('The installer failed verification: no signature was found beside it');
    await answerUpdateQuestion(store, true, s);
    expect(steps).not.toContain('close');
    expect(store.getState().update).toMatchObject({ running: false, error: 'The installer failed verification: no signature was found beside it' });
  });

  it('starts no second download while one runs', async () => {
    const store = storeAsking('/d/platewise.exe');
    const sent: string[] = [];
    setTransport({ call: async (cmd) => (sent.push(cmd), { kind: 'json', value: null }) });
    await startUpdateDownload(store, '/d', services().s);
    expect(sent).toEqual([]);
    expect(store.getState().update.askingFor).toBe('/d/platewise.exe');
  });
});
