// Speed and memory of reading import files before anything is written, in
// the page's own code (no bridge): a full 20,000-row workbook, a sheet
// styled 200,000 rows down under a range declaring the whole grid, a
// workbook declaring 2 GB, and a 10 MB .csv past the row limit. Prints
// medians and the heap each read left in use; checks results only.
//
//   npx vitest run --config bench/vitest.bench.config.ts bench/importRead.bench.ts

import * as XLSX from '@e965/xlsx';
import { expect, it } from 'vitest';
import { MAX_IMPORT_ROWS, READ_FAILED, TOO_MANY_ROWS, UNPACKS_TOO_LARGE, validateImportFile, type ImportFile } from '../inventory/importFile';

const RUNS = Number(process.env.PW_BENCH_RUNS ?? 5);
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fileOf = (name: string, bytes: Uint8Array): ImportFile => ({ name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });

interface Container {
  FileIndex: { type: number; content: Uint8Array }[];
  FullPaths: string[];
}

function workbook(rows: unknown[][], edit: (zip: Container) => void = () => undefined): Uint8Array {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'items');
  const bytes = new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx', compression: true }) as ArrayBuffer);
  const zip = XLSX.CFB.read(bytes, { type: 'array' }) as Container;
  edit(zip);
  return new Uint8Array(XLSX.CFB.write(zip, { fileType: 'zip', type: 'array', compression: true }) as ArrayBuffer);
}

const HEAD = ['item_code', 'item_name', 'group_name', 'cat_name', 'unit', 'mrp', 'gst_p', 'price_excl_tax'];
const item = (i: number) => [`C${i}`, `DISH ${i}`, `GROUP ${i % 10}`, `CATEGORY ${i % 50}`, 'PCS', '120.00', '5', `${100 + (i % 50)}.50`];

function sheetOf(zip: Container): { content: Uint8Array } {
  const i = zip.FullPaths.findIndex((p) => p.endsWith('xl/worksheets/sheet1.xml'));
  return zip.FileIndex[i];
}

const styledFarDown = (zip: Container) => {
  const sheet = sheetOf(zip);
  const rows = Array.from({ length: 200_000 }, (_, i) => `<row r="${i + 10}"><c r="A${i + 10}" s="0"/><c r="H${i + 10}" s="0"/></row>`).join('');
  const xml = new TextDecoder().decode(sheet.content).replace(/<dimension ref="[^"]*"\/>/, '<dimension ref="A1:XFD1048576"/>').replace('</sheetData>', `${rows}</sheetData>`);
  sheet.content = new TextEncoder().encode(xml);
};

const declaring2GB = (bytes: Uint8Array): Uint8Array => {
  // The first central directory entry claims 2 GB unpacked.
  const copy = bytes.slice();
  const view = new DataView(copy.buffer);
  for (let at = copy.length - 22; at >= 0; at--) {
    if (view.getUint32(at, true) !== 0x06054b50) continue;
    view.setUint32(view.getUint32(at + 16, true) + 24, 2 ** 31, true);
    break;
  }
  return copy;
};

const csvPastLimit = (): Uint8Array => {
  const line = `${item(1).join(',')}\n`;
  return new TextEncoder().encode(`${HEAD.join(',')}\n${line.repeat(Math.floor((10 * 1024 * 1024 - 100) / line.length))}`);
};

it('prints the medians and heap of reading import files', async () => {
  const cases: [string, ImportFile, (check: Awaited<ReturnType<typeof validateImportFile>>) => void][] = [
    [`a workbook of ${MAX_IMPORT_ROWS} rows`, fileOf('items.xlsx', workbook([HEAD, ...Array.from({ length: MAX_IMPORT_ROWS }, (_, i) => item(i))])), (c) => expect(c.rowCount).toBe(MAX_IMPORT_ROWS)],
    ['a sheet styled 200,000 rows down', fileOf('items.xlsx', workbook([HEAD, item(1), item(2)], styledFarDown)), (c) => expect([c.valid, c.rowCount]).toEqual([true, 2])],
    ['a workbook declaring 2 GB', fileOf('items.xlsx', declaring2GB(workbook([HEAD, item(1)]))), (c) => expect(c.errors).toEqual([UNPACKS_TOO_LARGE])],
    ['a 10 MB .csv past the row limit', fileOf('items.csv', csvPastLimit()), (c) => expect(c.errors).toEqual([TOO_MANY_ROWS])],
  ];
  const lines: string[] = [];
  for (const [name, file, check] of cases) {
    const times: number[] = [];
    let heap = 0;
    for (let run = 0; run < RUNS; run++) {
      const before = process.memoryUsage().heapUsed;
      const start = performance.now();
      const result = await validateImportFile(file, 'inventory');
      times.push(performance.now() - start);
      heap = Math.max(heap, process.memoryUsage().heapUsed - before);
      expect(result.errors).not.toContain(READ_FAILED);
      check(result);
    }
    lines.push(`${name} (${(file.size / 1024).toFixed(0)} KB): ${median(times).toFixed(0)} ms, heap +${(heap / 1e6).toFixed(0)} MB`);
  }
  console.info(`[bench] import reading, medians of ${RUNS}: ${lines.join('; ')}`);
});
