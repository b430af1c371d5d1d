// Starts the real cloud stand-in (platewise-cloud-standin) for a test: on a
// free loopback port, with its own temporary data file, test switches on, and
// stopped when the test's process ends.

import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { repoRoot } from './bridgeTransport';

export function standinBinary(): string {
  return process.env.PLATEWISE_CLOUD_STANDIN ?? path.join(repoRoot, 'build', 'tools', 'cloud-standin', 'platewise-cloud-standin');
}

/** The stored text of a password hash, made by the stand-in's own tool. */
export function hashPassword(password: string, iterations = 1000): string {
  const result = spawnSync(standinBinary(), ['--hash-password', '--iterations', String(iterations)], { input: `${password}\n`, encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`hashing failed: ${result.stderr}`);
  return result.stdout.trim();
}

function portBelowEphemeralRange(): number {
  let low = 32768;
  try {
    low = Number(readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').trim().split(/\s+/)[0]) || low;
  } catch {
    // not Linux: keep the usual lower bound
  }
  const floor = Math.min(20000, low - 1000);
  return floor + Math.floor(Math.random() * (low - floor));
}

export interface StandinData {
  registry: Record<string, Record<string, unknown>[]>;
  documents: Record<string, Record<string, unknown>>;
}

export interface StandinOptions {
  /** The records to start from; the stand-in's seed file when left out. */
  data?: StandinData;
  /** The port to listen on; a free one by default. */
  port?: number;
  args?: string[];
}

export class CloudStandin {
  private constructor(
    private readonly child: ChildProcess,
    readonly url: string,
    readonly dataFile: string,
  ) {}

  static async start(options: StandinOptions = {}): Promise<CloudStandin> {
    if (options.port !== undefined) return CloudStandin.startOn(options, options.port);
    // A port below the range the system hands out to outgoing connections: a
    // client that keeps retrying a refused port inside that range can, rarely,
    // be given that very port as its own and connect to itself.
    for (let attempt = 1; ; attempt++) {
      try {
        return await CloudStandin.startOn(options, portBelowEphemeralRange());
      } catch (e) {
        if (attempt >= 20 || !/Cannot listen/.test(String(e))) throw e;
      }
    }
  }

  private static async startOn(options: StandinOptions, port: number): Promise<CloudStandin> {
    const dir = mkdtempSync(path.join(tmpdir(), 'platewise-standin-'));
    const dataFile = path.join(dir, 'data.json');
    if (options.data) writeFileSync(dataFile, JSON.stringify(options.data));
    const child = spawn(standinBinary(), ['--data', dataFile, '--port', String(port), '--test-switches', '--exit-with-parent', ...(options.args ?? [])], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stderr = '';
    child.stderr!.on('data', (chunk) => (stderr += String(chunk)));
    const url = await new Promise<string>((resolve, reject) => {
      const lines = createInterface({ input: child.stdout! });
      const timer = setTimeout(() => reject(new Error('the cloud stand-in did not start')), 10000);
      lines.on('line', (line) => {
        const m = /^listening on (http:\/\/\S+)$/.exec(line);
        if (m) {
          clearTimeout(timer);
          resolve(m[1]);
        }
      });
      child.on('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`the cloud stand-in exited (${code}): ${stderr}`));
      });
      child.on('error', reject);
    });
    return new CloudStandin(child, url, dataFile);
  }

  /** The records as the stand-in last wrote them. */
  data(): StandinData {
    return JSON.parse(readFileSync(this.dataFile, 'utf8')) as StandinData;
  }

  private async admin(what: string, body: unknown): Promise<void> {
    const response = await fetch(`${this.url}/__standin/${what}`, { method: 'POST', body: JSON.stringify(body) });
    if (!response.ok) throw new Error(`stand-in switch ${what} failed: ${await response.text()}`);
  }

  /** {"status500": scope} and/or {"delay": {"scope", "ms"}}; scopes: all, registry, store, downloads, none. */
  switches(body: Record<string, unknown>): Promise<void> {
    return this.admin('switches', body);
  }

  reset(): Promise<void> {
    return this.admin('reset', {});
  }

  /** Stops listening for `ms` milliseconds: connections are refused meanwhile. */
  async refuse(ms: number): Promise<void> {
    // The listening socket is closed before the reply is written, so the
    // refusal holds from here on.
    await this.admin('refuse', { ms });
  }

  /** Waits until the stand-in answers again after a refusal. */
  async waitUntilUp(limitMs = 5000): Promise<void> {
    const end = Date.now() + limitMs;
    for (;;) {
      try {
        await fetch(`${this.url}/__standin/switches`);
        return;
      } catch (e) {
        if (Date.now() > end) throw e;
        await new Promise((r) => setTimeout(r, 50));
      }
    }
  }

  async stop(): Promise<void> {
    if (this.child.exitCode !== null) return;
    const exited = new Promise((r) => this.child.once('exit', r));
    this.child.kill('SIGTERM');
    await exited;
  }
}
