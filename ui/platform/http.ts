// The host's HTTP client. A request is started with `fetch` and sent with
// `fetch_send`, which answers the response's head; the body then comes piece
// by piece from `fetch_read_body`, each block ending in a flag byte (0: the
// bytes before it are the next piece; 1: the body has ended).
import { invoke, invokeBytes, InvokeError } from './invoke';

export interface HttpResponseHead {
  status: number;
  statusText: string;
  /** The final address, after redirects. */
  url: string;
  headers: [string, string][];
  /** The id of the response body. */
  rid: number;
}

const NO_BODY = new Set([101, 103, 204, 205, 304]);

export const hasNoBody = (status: number): boolean => NO_BODY.has(status);
export const isSuccess = (status: number): boolean => status >= 200 && status <= 299;

/** A GET of the address: its head, once the last response of any redirects has arrived. */
export async function sendGet(url: string): Promise<HttpResponseHead> {
  const rid = await invoke<number>('plugin:http|fetch', { clientConfig: { method: 'GET', url, headers: [], data: null } });
  return invoke<HttpResponseHead>('plugin:http|fetch_send', { rid });
}

/** The value of a response header, its name matched without regard to case; null when absent. */
export function responseHeader(head: HttpResponseHead, name: string): string | null {
  const wanted = name.toLowerCase();
  const found = head.headers.find(([n]) => n.toLowerCase() === wanted);
  return found ? found[1] : null;
}

/** Lets the host drop a body that will not be read. */
export async function discardBody(head: HttpResponseHead): Promise<void> {
  if (hasNoBody(head.status)) return;
  await invoke('plugin:http|fetch_cancel_body', { rid: head.rid }).catch(() => undefined);
}

/**
 * Hands every piece of the body to `onPiece`, in order, and answers when the
 * body has ended. When reading fails (or `onPiece` throws), the body is
 * cancelled once, that cancel's own failure ignored, and the failure passed on.
 */
export async function readBody(head: HttpResponseHead, onPiece: (piece: Uint8Array) => void): Promise<void> {
  if (hasNoBody(head.status)) return;
  try {
    for (;;) {
      const block = await invokeBytes('plugin:http|fetch_read_body', { rid: head.rid });
      if (block.length === 0) throw new InvokeError('fetch_read_body answered an empty block');
      if (block[block.length - 1] === 1) return;
      onPiece(block.subarray(0, block.length - 1));
    }
  } catch (error) {
    await discardBody(head);
    throw error;
  }
}

/** A body longer than its reader allows; the rest of it was not read. */
export class BodyTooLarge extends Error {
  constructor(readonly limit: number) {
    super(`The response is larger than ${limit} bytes.`);
  }
}

/**
 * The whole body as one array of bytes, refused with `BodyTooLarge` once it
 * passes `limit` bytes (or announces more), so no server can make the page
 * hold more than its caller expects.
 */
export async function readWholeBody(head: HttpResponseHead, limit: number): Promise<Uint8Array> {
  const announced = responseHeader(head, 'content-length');
  if (announced !== null && /^\s*\d+\s*$/.test(announced) && Number(announced) > limit) {
    await discardBody(head);
    throw new BodyTooLarge(limit);
  }
  const pieces: Uint8Array[] = [];
  let received = 0;
  await readBody(head, (piece) => {
    received += piece.length;
    if (received > limit) throw new BodyTooLarge(limit);
    pieces.push(piece);
  });
  return joinPieces(pieces);
}

export function joinPieces(pieces: readonly Uint8Array[]): Uint8Array {
  const total = pieces.reduce((n, p) => n + p.length, 0);
  const out = new Uint8Array(total);
  let at = 0;
  for (const p of pieces) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}
