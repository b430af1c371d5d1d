// A transport that runs the host's real command table in a child process
// (platewise-bridge), for tests of the interface's code against the real
// services. Each instance gets its own HOME and XDG folders unless told
// otherwise, so tests never touch a real profile.

import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { InvokeError, type InvokeArgs, type InvokeReply, type RawCall, type Transport } from '../platform/invoke';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');

export function bridgeBinary(): string {
  return process.env.PLATEWISE_BRIDGE ?? path.join(repoRoot, 'build', 'host', 'platewise-bridge');
}

interface Pending {
  resolve: (reply: InvokeReply) => void;
  reject: (error: Error) => void;
  /** Reports the call when its answer is overdue. */
  overdue: NodeJS.Timeout;
}

/** A call still unanswered after this long is reported on standard error, so a test that times out names its stalled call. */
const OVERDUE_MS = 15_000;

interface WireReply {
  id: number;
  ok: boolean;
  json?: unknown;
  bytes?: string;
  error?: string;
}

export interface BridgeOptions {
  /** The fake home folder; a new temporary one by default. */
  home?: string;
  /** Extra environment for the bridge (e.g. PLATEWISE_OPENER_LOG). */
  env?: Record<string, string>;
}

export class BridgeTransport implements Transport {
  readonly home: string;
  private readonly child: ChildProcessWithoutNullStreams;
  private readonly pending = new Map<number, Pending>();
  private nextId = 1;
  private exited: Promise<void>;
  /** Every command sent, in order, for tests that check sequences. */
  readonly sent: { cmd: string; args: InvokeArgs | RawCall }[] = [];

  constructor(options: BridgeOptions = {}) {
    this.home = options.home ?? mkdtempSync(path.join(tmpdir(), 'platewise-home-'));
    const env = {
      ...process.env,
      HOME: this.home,
      XDG_CONFIG_HOME: path.join(this.home, '.config'),
      XDG_DATA_HOME: path.join(this.home, '.local', 'share'),
      XDG_CACHE_HOME: path.join(this.home, '.cache'),
      XDG_DESKTOP_DIR: path.join(this.home, 'Desktop'),
      XDG_DOWNLOAD_DIR: path.join(this.home, 'Downloads'),
      ...options.env,
    };
    this.child = spawn(bridgeBinary(), [], { env, stdio: ['pipe', 'pipe', 'pipe'] });
    this.child.stderr.on('data', () => undefined);
    const lines = createInterface({ input: this.child.stdout });
    lines.on('line', (line) => this.onLine(line));
    this.exited = new Promise((resolve) => this.child.on('exit', () => resolve()));
    this.child.on('exit', () => {
      for (const p of this.pending.values()) {
        clearTimeout(p.overdue);
        p.reject(new InvokeError('platewise-bridge exited'));
      }
      this.pending.clear();
    });
  }

  private onLine(line: string): void {
    let reply: WireReply;
    try {
      reply = JSON.parse(line) as WireReply;
    } catch {
      process.stderr.write(`platewise-bridge (pid ${this.child.pid}) answered a line that is not JSON: ${line.slice(0, 500)}\n`);
      return;
    }
    const pending = this.pending.get(reply.id);
    if (!pending) return;
    this.pending.delete(reply.id);
    clearTimeout(pending.overdue);
    if (!reply.ok) pending.reject(new InvokeError(reply.error ?? ''));
    else if (reply.bytes !== undefined) pending.resolve({ kind: 'bytes', value: new Uint8Array(Buffer.from(reply.bytes, 'base64')) });
    else pending.resolve({ kind: 'json', value: reply.json ?? null });
  }

  call(cmd: string, args: InvokeArgs | RawCall): Promise<InvokeReply> {
    const id = this.nextId++;
    this.sent.push({ cmd, args });
    const raw = (args as RawCall).body instanceof Uint8Array;
    const request = raw
      ? { id, cmd, args: {}, headers: (args as RawCall).headers, body: Buffer.from((args as RawCall).body).toString('base64') }
      : { id, cmd, args };
    const line = JSON.stringify(request);
    return new Promise((resolve, reject) => {
      const overdue = setTimeout(() => {
        process.stderr.write(`platewise-bridge (pid ${this.child.pid}): no answer after ${OVERDUE_MS} ms to request ${line.slice(0, 500)}\n`);
      }, OVERDUE_MS);
      overdue.unref();
      this.pending.set(id, { resolve, reject, overdue });
      this.child.stdin.write(line + '\n');
    });
  }

  /** Closes standard input and waits for the bridge to finish. */
  async close(): Promise<void> {
    this.child.stdin.end();
    await this.exited;
  }
}
