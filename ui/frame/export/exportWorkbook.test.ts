import * as XLSX from '@e965/xlsx';
import { afterEach, describe, expect, it } from 'vitest';
import { setTransport, type InvokeArgs, type RawCall } from '../../platform/invoke';
import { cleanFileName, exportHeader, exportWorkbook, workbookBytes } from './exportWorkbook';

afterEach(() => setTransport(null));

describe('export workbook', () => {
  it.each([
    ['item list.2025', 'itemlist2025'],
    ['Closing Stock 31/03', 'ClosingStock3103'],
    ['a_b-c', 'a_b-c'],
    ['₹ ...', ''],
  ])('cleans the file name %j to %j', (typed, clean) => expect(cleanFileName(typed)).toBe(clean));

  it('heads one sheet "sheet1" with every field in order of first appearance, numbers as numbers', async () => {
    const rows = [{ '#': 1, 'ITEM NAME': 'PANEER TIKKA', PRICE: 12000 }, { '#': 2, 'ITEM NAME': 'LASSI', GST: 500 }, { '#': 3, PRICE: null }];
    expect(exportHeader(rows)).toEqual(['#', 'ITEM NAME', 'PRICE', 'GST']);
    const book = XLSX.read(await workbookBytes(rows));
    expect(book.SheetNames).toEqual(['sheet1']);
    expect(XLSX.utils.sheet_to_json(book.Sheets.sheet1, { header: 1 })).toEqual([
      ['#', 'ITEM NAME', 'PRICE', 'GST'],
      [1, 'PANEER TIKKA', 12000],
      [2, 'LASSI', undefined, 500],
      [3],
    ]);
    expect(book.Sheets.sheet1.C2).toMatchObject({ t: 'n', v: 12000 });
  });

  it('writes into the folder through the path and file services', async () => {
    const sent: { cmd: string; args: InvokeArgs | RawCall }[] = [];
    setTransport({
      async call(cmd, args) {
        sent.push({ cmd, args });
        return { kind: 'json', value: cmd === 'plugin:path|join' ? (args as { paths: string[] }).paths.join('/') : null };
      },
    });
    expect(await exportWorkbook([{ a: 1 }], '/home/u/Desktop', 'item_list')).toBe('/home/u/Desktop/item_list.xlsx');
    expect(sent[0]).toEqual({ cmd: 'plugin:path|join', args: { paths: ['/home/u/Desktop', 'item_list.xlsx'] } });
    const write = sent[1].args as RawCall;
    expect(sent[1].cmd).toBe('plugin:fs|write_file');
    expect(write.headers.path).toBe(encodeURIComponent('/home/u/Desktop/item_list.xlsx'));
    expect(XLSX.read(write.body).SheetNames).toEqual(['sheet1']);
  });
});
