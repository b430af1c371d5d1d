import { spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { invoke, setTransport } from '../platform/invoke';
import { BridgeTransport, bridgeBinary } from './bridgeTransport';

describe('headless bridge', () => {
  const bridge = new BridgeTransport();
  setTransport(bridge);
  afterAll(() => bridge.close());

  it('answers greet and rejects an unknown command', async () => {
    await expect(invoke('greet', { name: 'Asha' })).resolves.toBe("Hello, Asha! You've been greeted from the native side.");
    await expect(invoke('no_such_command')).rejects.toThrow('command no_such_command not found');
  });
});

/** Runs the bridge on the given request lines in a fresh home; answers its exit status and output. */
function runBridge(requests: readonly string[]): { status: number | null; stdout: string } {
  const home = mkdtempSync(path.join(tmpdir(), 'platewise-home-'));
  return spawnSync(bridgeBinary(), [], {
    input: requests.join('\n') + '\n',
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), XDG_DATA_HOME: path.join(home, '.local', 'share') },
    encoding: 'utf8',
    timeout: 30000,
    maxBuffer: 64 * 1024 * 1024,
  });
}

describe('headless bridge line protocol', () => {
  it('answers a request it cannot read with an error line and goes on to the next', () => {
    const requests = [
      'not json',
      '{"id": 1, "cmd": 5}',
      '{"id": 2}',
      '{"id": 3, "cmd": "greet", "args": {"name": "Asha"}}',
      '{"id": 4, "cmd": "greet", "body": "%%%"}',
    ];
    const run = runBridge(requests);
    expect(run.status).toBe(0);
    const replies = run.stdout.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line) as unknown);
    expect(replies).toEqual([
      { id: null, ok: false, error: 'request is not a JSON object' },
      { id: 1, ok: false, error: 'request names no command: cmd must be a text' },
      { id: 2, ok: false, error: 'request names no command: cmd must be a text' },
      { id: 3, ok: true, json: "Hello, Asha! You've been greeted from the native side." },
      { id: 4, ok: false, error: 'body is not valid Base64' },
    ]);
  });

  it('writes each reply whole on its own line while it goes on reading requests', () => {
    // Statements are answered from the database's own thread while the main
    // thread reads the next request, so both touch the streams at once.
    const count = 20000;
    const db = 'sqlite:LINES.db';
    const requests = [JSON.stringify({ id: 0, cmd: 'plugin:sql|load', args: { db } })];
    for (let id = 1; id <= count; ++id) requests.push(JSON.stringify({ id, cmd: 'plugin:sql|select', args: { db, query: 'SELECT ? AS id', values: [id] } }));
    const run = runBridge(requests);
    expect(run.status).toBe(0);
    const lines = run.stdout.split('\n').filter((line) => line !== '');
    const unreadable = lines.filter((line) => !/^\{"id":\d+,"ok":true,"json":[^\n]*\}$/.test(line) || line.includes('}{'));
    expect(unreadable.slice(0, 3)).toEqual([]);
    const ids = lines.map((line) => (JSON.parse(line) as { id: number }).id);
    expect(ids.length).toBe(count + 1);
    expect(new Set(ids).size).toBe(count + 1);
  });
});
