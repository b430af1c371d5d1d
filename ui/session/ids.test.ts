import { beforeEach, describe, expect, it } from 'vitest';
import { drawId, newId, newIdFor, type ByteSource } from './ids';
import { installMemoryStorage } from './memoryStorage';
import { saveLocal, StorageKeys } from './storage';

/** Hands out the given batches in turn and records the sizes asked for. */
function batches(...lists: number[][]): ByteSource & { asked: number[] } {
  const asked: number[] = [];
  const source = ((count: number) => {
    asked.push(count);
    const next = lists.shift() ?? [];
    return Uint8Array.from(next);
  }) as ByteSource & { asked: number[] };
  source.asked = asked;
  return source;
}

beforeEach(() => {
  installMemoryStorage();
});

describe('record identifiers', () => {
  it('maps bytes to the alphabet and skips 248 to 255', () => {
    const bytes = [0, 61, 62, 247, 248, 249, 250, 251, 252, 253, 254, 255, 25, 26, 51, 52, 124, 185, 186, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10];
    expect(drawId(batches(bytes))).toBe('A9A9Zaz0A9ABCDEFGHIJ');
  });

  it('draws again when a batch of 40 bytes leaves it short', () => {
    const source = batches([...Array(38).fill(255), 0, 1], [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22]);
    expect(drawId(source)).toBe('ABCDEFGHIJKLMNOPQRST');
    expect(source.asked).toEqual([40, 40]);
  });

  it('fails on a source that gives no bytes instead of waiting forever', () => {
    expect(() => drawId(batches())).toThrow();
  });

  it('makes 20 characters of the 62 from the system source, each as likely as the others', () => {
    const seen = new Set<string>();
    const counts = new Map<string, number>();
    for (let i = 0; i < 5000; i++) {
      const id = newIdFor('C1', 'restro_waiters');
      expect(id).toMatch(/^[A-Za-z0-9]{20}$/);
      seen.add(id);
      for (const c of id) counts.set(c, (counts.get(c) ?? 0) + 1);
    }
    expect(seen.size).toBe(5000);
    // 100,000 characters: about 1613 each, give or take 40. Taking bytes
    // modulo 62 without skipping 248-255 would put about 2016 on A to H.
    expect(counts.size).toBe(62);
    for (const [c, n] of counts) expect([c, n > 1370 && n < 1860]).toEqual([c, true]);
  });

  it('needs a signed-in company', () => {
    expect(() => newId('restro_waiters')).toThrow();
    saveLocal(StorageKeys.SOFT_USER, { id: 'U1', companyId: 'C1' });
    expect(newId('restro_waiters', batches(Array(20).fill(7)))).toBe('HHHHHHHHHHHHHHHHHHHH');
  });
});
