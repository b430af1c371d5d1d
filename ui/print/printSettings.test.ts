import { describe, expect, it } from 'vitest';
import { buildPrintSettings, type PrintOptions } from './printSettings';

const DEFAULT = 'paper=A4,simplex,noscale,portrait,color,1x';

describe('buildPrintSettings', () => {
  it.each<[string, PrintOptions | undefined, string]>([
    ['no options', undefined, DEFAULT],
    ['an empty record', {}, DEFAULT],
    ['copies 3', { repeat: 3 }, 'paper=A4,simplex,noscale,portrait,color,3x'],
    ['scale fit', { scale: 'fit' }, 'paper=A4,simplex,fit,portrait,color,1x'],
    ['a range with one trailing comma', { range: '1-3,5,' }, `1-3,5,${DEFAULT}`],
    ['a range record', { range: { from: 2, to: 4 } }, `2-4,${DEFAULT}`],
    ['collate false', { collate: false }, 'paper=A4,simplex,noscale,portrait,color,nocollate,1x'],
    ['collate true', { collate: true }, 'paper=A4,simplex,noscale,portrait,color,collate,1x'],
    ['an empty paper and method', { paper: '', method: '' }, 'paper=,noscale,portrait,color,1x'],
    ['null members take their defaults', { paper: null, repeat: null, collate: null }, DEFAULT],
    ['every member', { range: '2', page_subset: 'odd', paper: 'A5', method: 'duplex', scale: 'shrink', orientation: 'landscape', color_type: 'monochrome', tray: '2', center: true, repeat: 2 },
      '2,odd,paper=A5,duplex,shrink,landscape,monochrome,bin=2,center,2x'],
  ])('%s', (_, options, expected) => {
    expect(buildPrintSettings(options)).toBe(expected);
  });

  it.each<[string, PrintOptions, string]>([
    ['copies 0', { repeat: 0 }, 'repeat must be a positive integer'],
    ['copies 1.5', { repeat: 1.5 }, 'repeat must be a positive integer'],
    ['1,,2', { range: '1,,2' }, 'Invalid page range'],
    ['a-b', { range: 'a-b' }, 'Invalid page range'],
    ['two trailing commas', { range: '1,2,,' }, 'Invalid page range'],
    ['from 2 to 1', { range: { from: 2, to: 1 } }, 'Invalid page range'],
    ['from 0', { range: { from: 0, to: 1 } }, 'Invalid page range'],
    ['a tray with a comma', { tray: 'A,B' }, 'tray cannot contain a comma'],
  ])('refuses %s', (_, options, message) => {
    expect(() => buildPrintSettings(options)).toThrow(message);
  });
});
