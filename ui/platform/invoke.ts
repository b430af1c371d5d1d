// The one way the interface reaches the host. Every platform-service and own
// command goes through `invoke`; thin wrappers per service build on it.

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };
export type InvokeArgs = Record<string, unknown>;

/** A raw-byte call: the body travels as bytes, with its target in headers. */
export interface RawCall {
  body: Uint8Array;
  headers: Record<string, string>;
}

/** What a transport answers: a JSON value or raw bytes. A rejection throws an InvokeError. */
export type InvokeReply = { kind: 'json'; value: unknown } | { kind: 'bytes'; value: Uint8Array };

export interface Transport {
  call(cmd: string, args: InvokeArgs | RawCall): Promise<InvokeReply>;
}

/** A rejected call; `message` is the host's text exactly. */
export class InvokeError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'InvokeError';
  }
}

let transport: Transport | null = null;

/** Chooses how calls reach the host (the window, the headless bridge, a fake). */
export function setTransport(next: Transport | null): void {
  transport = next;
}

export function currentTransport(): Transport {
  if (!transport) transport = defaultTransport();
  return transport;
}

function isRaw(args: InvokeArgs | RawCall | undefined): args is RawCall {
  return !!args && (args as RawCall).body instanceof Uint8Array && typeof (args as RawCall).headers === 'object';
}

/** Calls a command with JSON arguments and answers its JSON reply. */
export async function invoke<T = unknown>(cmd: string, args: InvokeArgs = {}): Promise<T> {
  const reply = await currentTransport().call(cmd, args);
  return (reply.kind === 'bytes' ? reply.value : reply.value) as T;
}

/** Calls a command that sends raw bytes (file writes). */
export async function invokeRaw<T = unknown>(cmd: string, body: Uint8Array, headers: Record<string, string>): Promise<T> {
  const reply = await currentTransport().call(cmd, { body, headers });
  return reply.value as T;
}

/** Calls a command whose answer is raw bytes (file reads). */
export async function invokeBytes(cmd: string, args: InvokeArgs = {}): Promise<Uint8Array> {
  const reply = await currentTransport().call(cmd, args);
  if (reply.kind === 'bytes') return reply.value;
  // Some hosts answer bytes as a JSON array of numbers.
  if (Array.isArray(reply.value)) return Uint8Array.from(reply.value as number[]);
  throw new InvokeError(`command ${cmd} did not answer bytes`);
}

/** Header values travel percent-encoded, so any file name survives; the host decodes them. */
function encodeHeaders(headers: Record<string, string>): Record<string, string> {
  return Object.fromEntries(Object.entries(headers).map(([k, v]) => [k, encodeURIComponent(v)]));
}

/**
 * The window's transport: a POST to the application's own origin under
 * "/ipc/". JSON arguments travel as a JSON body; raw calls as the bytes with
 * their headers. A rejection comes back as status 400 with the text.
 */
export function windowTransport(base = ''): Transport {
  return {
    async call(cmd, args) {
      const raw = isRaw(args);
      const headers: Record<string, string> = raw ? { ...encodeHeaders(args.headers), 'Content-Type': 'application/octet-stream' } : { 'Content-Type': 'application/json' };
      // Bytes go as a plain buffer: WebKitGTK cannot hand a Blob body to the host.
      const body: BodyInit = raw ? new Uint8Array(args.body) : JSON.stringify(args ?? {});
      let response: Response;
      try {
        response = await fetch(`${base}/ipc/${encodeURIComponent(cmd)}`, { method: 'POST', headers, body });
      } catch (e) {
        throw new InvokeError(`the host did not answer ${cmd}: ${String(e)}`);
      }
      if (!response.ok) throw new InvokeError(await response.text());
      const type = response.headers.get('Content-Type') ?? '';
      if (type.startsWith('application/octet-stream')) return { kind: 'bytes', value: new Uint8Array(await response.arrayBuffer()) };
      const text = await response.text();
      return { kind: 'json', value: text === '' ? null : JSON.parse(text) };
    },
  };
}

function defaultTransport(): Transport {
  if (typeof window !== 'undefined' && typeof fetch === 'function') return windowTransport();
  throw new InvokeError('no transport to the host is set');
}
