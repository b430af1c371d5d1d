import { describe, expect, it } from 'vitest';
import { readAllRows } from './listWindow';
import { RowChunks } from './rowChunks';

const numbers = (count: number) => ({
  asked: [] as number[],
  rows(offset: number, limit: number) {
    this.asked.push(offset);
    return Promise.resolve(Array.from({ length: Math.max(0, Math.min(limit, count - offset)) }, (_, i) => offset + i));
  },
});

describe('reading a whole list for export and print', () => {
  it.each([
    [0, [0], []],
    [10, [0, 4, 8], [4, 8, 10]],
    [8, [0, 4, 8], [4, 8, 8]],
  ])('%i rows in chunks of 4: asks at %j, progress %j', async (count, asked, progress) => {
    const source = numbers(count);
    const heard: number[] = [];
    const rows = await readAllRows(source, (n) => heard.push(n), () => true, 4);
    expect(rows).toEqual(Array.from({ length: count }, (_, i) => i));
    expect(source.asked).toEqual(asked);
    expect(heard.slice(0, progress.length)).toEqual(progress);
  });

  it('stops at the next chunk once the user left, and answers null', async () => {
    const source = numbers(100);
    let live = true;
    const rows = await readAllRows(source, (n) => (live = n < 8), () => live, 4);
    expect(rows).toBeNull();
    expect(source.asked).toEqual([0, 4]);
  });
});

describe('the chunks a page holds', () => {
  it('finds the missing chunks of a stretch, and drops the farthest beyond the bound', () => {
    const chunks = new RowChunks<number>(1000, 100, 3);
    expect(chunks.missing(150, 420)).toEqual([1, 2, 3, 4]);
    expect(chunks.missing(990, 2000)).toEqual([9]);
    expect(chunks.span(9)).toEqual({ offset: 900, limit: 100 });
    for (const c of [0, 1, 2, 3]) chunks.put(c, Array.from({ length: 100 }, (_, i) => c * 100 + i), 350);
    expect([0, 1, 2, 3].map((c) => chunks.has(c))).toEqual([false, true, true, true]);
    expect(chunks.at(250)).toBe(250);
    expect(chunks.at(50)).toBeUndefined();
    expect(chunks.held).toBe(300);
  });
});
