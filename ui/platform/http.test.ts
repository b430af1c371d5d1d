// The page's whole-body reader against a fake host: what it holds is bounded
// by its caller's limit, whether the server announces its size or not.
import { describe, expect, it } from 'vitest';
import { BodyTooLarge, readWholeBody, type HttpResponseHead } from './http';
import { setTransport } from './invoke';

/** A host answering body blocks of the given sizes; answers the commands it was sent. */
function hostSending(sizes: number[]): string[] {
  const sent: string[] = [];
  let next = 0;
  setTransport({
    async call(cmd: string) {
      sent.push(cmd);
      if (cmd !== 'plugin:http|fetch_read_body') return { kind: 'json', value: null };
      const size = sizes[next++];
      if (size === undefined) return { kind: 'bytes', value: Uint8Array.of(1) };
      const block = new Uint8Array(size + 1).fill(7);
      block[size] = 0;
      return { kind: 'bytes', value: block };
    },
  });
  return sent;
}

const head = (headers: [string, string][] = []): HttpResponseHead => ({ status: 200, statusText: 'OK', url: 'http://x/y', headers, rid: 4 });
const reads = (sent: string[]) => sent.filter((c) => c === 'plugin:http|fetch_read_body').length;
const cancels = (sent: string[]) => sent.filter((c) => c === 'plugin:http|fetch_cancel_body').length;

describe('readWholeBody', () => {
  it('answers a body up to its limit whole', async () => {
    const sent = hostSending([400, 600]);
    expect(await readWholeBody(head([['Content-Length', '1000']]), 1000)).toEqual(new Uint8Array(1000).fill(7));
    expect(cancels(sent)).toBe(0);
  });

  it.each<[string, [string, string][], number[], number]>([
    ['announces more than the limit', [['Content-Length', '1001']], [1001], 0],
    ['announces no size and sends more', [], [600, 600, 600], 2],
    ['announces less than it sends', [['content-length', '10']], [600, 600, 600], 2],
  ])('refuses a body that %s, cancelling the rest once', async (_case, headers, sizes, piecesRead) => {
    const sent = hostSending(sizes);
    await expect(readWholeBody(head(headers), 1000)).rejects.toBeInstanceOf(BodyTooLarge);
    expect(reads(sent)).toBe(piecesRead);
    expect(cancels(sent)).toBe(1);
  });
});
