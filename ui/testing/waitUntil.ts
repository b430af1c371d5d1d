// Polling helpers for end-to-end tests: the window redraws after its own
// writes, so tests wait for what they expect instead of sleeping blindly.

import { expect } from 'vitest';

export const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

/** Waits until `read` answers `expected` (compared as JSON); fails with the last value and what was awaited. */
export async function until<T>(read: () => Promise<T>, expected: T, timeoutMs = 10000, what?: string): Promise<void> {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (JSON.stringify(value) === JSON.stringify(expected)) return;
    if (Date.now() > end) {
      expect(value, what && `waiting for ${what}`).toEqual(expected);
      return;
    }
    await sleep(100);
  }
}
