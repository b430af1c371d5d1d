import { describe, expect, it, vi } from 'vitest';
import { indexedDbLocalDb } from './localDb';

type Handler = (() => void) | null;
interface FakeRequest { result?: unknown; error?: unknown; onsuccess: Handler; onerror: Handler }
interface FakeTransaction { error: unknown; oncomplete: Handler; onerror: Handler; onabort: Handler }

const later = (fn: () => void) => setTimeout(fn, 0);

/**
 * An indexed database whose every store request ends as `outcome` says: a
 * result, then the transaction completes; or an error, then the transaction
 * fails too, as the real one does.
 */
function fakeFactory(outcome: { result: unknown } | { error: Error }) {
  const close = vi.fn();
  const db = {
    objectStoreNames: { contains: () => true },
    close,
    transaction(): unknown {
      const tx: FakeTransaction = { error: null, oncomplete: null, onerror: null, onabort: null };
      const request = (): FakeRequest => {
        const req: FakeRequest = { onsuccess: null, onerror: null };
        later(() => {
          if ('error' in outcome) {
            req.error = tx.error = outcome.error;
            req.onerror?.();
            tx.onerror?.();
            tx.onabort?.();
          } else {
            req.result = outcome.result;
            req.onsuccess?.();
            tx.oncomplete?.();
          }
        });
        return req;
      };
      return Object.assign(tx, { objectStore: () => ({ put: request, delete: request, index: () => ({ getAll: request }) }) });
    },
  };
  const factory = {
    open(): FakeRequest {
      const req: FakeRequest = { result: db, onsuccess: null, onerror: null };
      later(() => req.onsuccess?.());
      return req;
    },
  } as unknown as IDBFactory;
  return { factory, close };
}

describe('the indexed local database', () => {
  it('answers a read once its transaction has completed, and closes the database', async () => {
    const { factory, close } = fakeFactory({ result: [{ id: 'L1', iid: 'I1' }] });
    expect(await indexedDbLocalDb(() => factory).byIndex('APP_LOG_HISTORY', 'iid', 'I1')).toEqual([{ id: 'L1', iid: 'I1' }]);
    expect(close).toHaveBeenCalledTimes(1);
  });

  // The run itself fails on an unhandled rejection, so this also checks
  // that the transaction's own failure is taken care of.
  it.each(['put', 'remove'] as const)('passes a failed %s on once, and closes the database', async (operation) => {
    const failure = new Error('QuotaExceededError');
    const { factory, close } = fakeFactory({ error: failure });
    const local = indexedDbLocalDb(() => factory);
    const attempt = operation === 'put' ? local.put('APP_LOG_HISTORY', { id: 'L1' }) : local.remove('APP_LOG_HISTORY', 'L1');
    await expect(attempt).rejects.toBe(failure);
    await new Promise((r) => setTimeout(r, 10));
    expect(close).toHaveBeenCalledTimes(1);
  });
});
