import { describe, expect, it } from 'vitest';
import { placeMenu } from './menuPlacement';

const viewport = { width: 1000, height: 800 };
const at = (left: number, top: number, w = 32, h = 32) => ({ left, right: left + w, top, bottom: top + h });

describe('pop-up menu placement', () => {
  it.each([
    // trigger, options, menuWidth, align, expected
    ['below, right-aligned', at(500, 100), 3, 192, 'right', { left: 532 - 192, top: 136 }],
    ['below, left-aligned', at(500, 100), 3, 192, 'left', { left: 500, top: 136 }],
    // 100 px above the bottom: room 100 < H 120, so it opens upward.
    ['upward near the bottom', at(500, 668), 3, 192, 'right', { left: 340, top: 668 - 120 - 4 }],
    // exactly enough room stays below
    ['below with exactly H of room', at(500, 648), 3, 192, 'right', { left: 340, top: 684 }],
    // small menus still reserve 80 px
    ['one option reserves 80 px', at(500, 730), 1, 192, 'right', { left: 340, top: 730 - 80 - 4 }],
    ['near the right edge stays 8 px inside', at(900, 100), 3, 192, 'left', { left: 1000 - 192 - 8, top: 136 }],
    ['left edge clamps to 8', at(10, 100), 3, 192, 'right', { left: 8, top: 136 }],
    ['top clamps to 8 when it cannot fit above', at(500, 20, 32, 770), 4, 192, 'right', { left: 340, top: 8 }],
    ['any align but "right" is left', at(500, 100), 2, 172, 'centre', { left: 500, top: 136 }],
    ['title bar menu: menuWidth 172', at(880, 6), 7, 172, 'right', { left: 912 - 172, top: 42 }],
  ])('%s', (_name, trigger, count, width, align, expected) => {
    expect(placeMenu(trigger, count, width, align, viewport)).toEqual(expected);
  });
});
