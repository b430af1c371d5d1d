// How the import reads a .csv's bytes and counts its rows before the
// spreadsheet reader builds them.
import { describe, expect, it } from 'vitest';
import { LEGACY_ENCODING_READ, UNKNOWN_ENCODING, decodeCsv, filledCsvRecords } from './csvText';
import { MAX_IMPORT_ROWS, TOO_MANY_ROWS, validateImportFile, type ImportFile } from './importFile';

describe('decodeCsv', () => {
  it.each<[string, number[], string, string | null]>([
    ['UTF-8', [0x43, 0x41, 0x46, 0xc3, 0x89], 'CAFÉ', null],
    ['UTF-8 after its byte-order mark', [0xef, 0xbb, 0xbf, 0x54, 0x45, 0x41], 'TEA', null],
    ['Latin-1', [0x43, 0x41, 0x46, 0xc9, 0x20, 0xe0, 0xff], 'CAFÉ àÿ', LEGACY_ENCODING_READ],
    ['Windows-1252 punctuation and signs', [0x80, 0x20, 0x92, 0x93, 0x94, 0x96, 0x97, 0x85, 0x99], '€ ’“”–—…™', LEGACY_ENCODING_READ],
    ['Windows-1252 letters beyond Latin-1', [0x8a, 0x8c, 0x8e, 0x9a, 0x9c, 0x9e, 0x9f, 0x83], 'ŠŒŽšœžŸƒ', LEGACY_ENCODING_READ],
  ])('reads %s', (_case, bytes, text, warning) => {
    expect(decodeCsv(new Uint8Array(bytes))).toEqual({ text, warning });
  });

  it.each([[0x81], [0x8d], [0x8f], [0x90], [0x9d]])('refuses a file holding byte %#x, which Windows-1252 leaves undefined', (byte) => {
    expect(() => decodeCsv(new Uint8Array([0x41, 0xe9, byte]))).toThrow(UNKNOWN_ENCODING);
  });
});

describe('filledCsvRecords', () => {
  it.each<[string, string, number]>([
    ['lines of any break', 'a,b\n1,2\r\n3,4\r5,6', 4],
    ['blank lines and lines of separators, quotes and spaces skipped', 'a\n\n,,,\n"" ,\n ; \t|\n\r\nb\n', 2],
    ['a line break inside quotes continuing its record', 'a,"one\ntwo\r\nthree"\nb\n', 2],
    ['a quoted blank as blank and a quoted text as filled', '""\n"x"\n', 1],
  ])('counts %s', (_case, text, n) => expect(filledCsvRecords(text, 100)).toBe(n));

  it('stops counting at its limit', () => expect(filledCsvRecords('a\n'.repeat(1000), 10)).toBe(10));
});

describe('the row limit of a .csv', () => {
  const csv = (dataRows: number, between: string): ImportFile => {
    const rows = Array.from({ length: dataRows }, (_, i) => `C${i},ITEM ${i},FOOD,STARTERS,PCS`);
    const bytes = new TextEncoder().encode(`item_code,item_name,group_name,cat_name,unit\n${rows.join(`\n${between}`)}\n`);
    return { name: 'items.csv', size: bytes.length, arrayBuffer: async () => bytes.buffer };
  };

  it('counts the rows that hold something, however many blank lines stand between them', async () => {
    const full = await validateImportFile(csv(MAX_IMPORT_ROWS, ',,,,\n\n'), 'inventory');
    expect([full.valid, full.rowCount, full.errors]).toEqual([true, MAX_IMPORT_ROWS, []]);
    expect(full.sheet?.rows.at(-1)?.values.get('item_code')).toBe(`C${MAX_IMPORT_ROWS - 1}`);
    const over = await validateImportFile(csv(MAX_IMPORT_ROWS + 1, '\n'), 'inventory');
    expect([over.valid, over.errors]).toEqual([false, [TOO_MANY_ROWS]]);
  });
});
