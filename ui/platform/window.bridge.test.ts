import { mkdtempSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { BridgeTransport } from '../testing/bridgeTransport';
import { chooseFolder } from './dialog';
import { invoke, setTransport } from './invoke';
import { openPath, openUrl } from './opener';
import { isMaximized, maximizeWindow, restoreWindow, toggleMaximizeWindow } from './window';

const logDir = mkdtempSync(path.join(tmpdir(), 'platewise-opener-'));
const openerLog = path.join(logDir, 'opener.jsonl');

function opened(): { kind: string; value: string }[] {
  if (!existsSync(openerLog)) return [];
  return readFileSync(openerLog, 'utf8')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => JSON.parse(line) as { kind: string; value: string });
}

describe('window, opener and dialog through the host', () => {
  const bridge = new BridgeTransport({ env: { PLATEWISE_OPENER_LOG: openerLog } });
  setTransport(bridge);
  afterAll(() => bridge.close());

  it('maximises, then restores to a window of 1024 x 600 that is not maximised', async () => {
    await maximizeWindow();
    expect(await isMaximized()).toBe(true);
    await restoreWindow();
    expect(await isMaximized()).toBe(false);
    expect(await invoke('plugin:window|inner_size', { label: 'main' })).toEqual({ width: 1024, height: 600 });
    await toggleMaximizeWindow();
    expect(await isMaximized()).toBe(true);
    await toggleMaximizeWindow();
    expect(await isMaximized()).toBe(false);
  });

  it('opens addresses and files within the scopes, and records them', async () => {
    await openUrl('https://platewise.example.in/help');
    await expect(openUrl('file:///etc/passwd')).rejects.toThrow('Not allowed to open url file:///etc/passwd');
    const pdf = path.join(bridge.home, '.local', 'share', 'in.platewise.desk', 'print', 'invoice.pdf');
    await openPath(pdf);
    await expect(openPath(pdf, 'xterm')).rejects.toThrow('opening with a named program is not allowed');
    expect(opened()).toEqual([
      { kind: 'open_url', value: 'https://platewise.example.in/help' },
      { kind: 'open_path', value: pdf },
    ]);
  });

  it('refuses what the permission set does not grant, with the exact text', async () => {
    await expect(invoke('plugin:dialog|confirm', { message: 'Sure?' })).rejects.toThrow(
      'Command plugin:dialog|confirm not allowed by ACL',
    );
    await expect(invoke('plugin:window|start_dragging', { label: 'main' })).rejects.toThrow(
      'Command plugin:window|start_dragging not allowed by ACL',
    );
    await expect(invoke('plugin:window|maximize', { label: 'other' })).rejects.toThrow('window not found: other');
  });

  it('answers a cancelled folder chooser with null', async () => {
    expect(await chooseFolder()).toBeNull();
  });
});
