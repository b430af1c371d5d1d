// What the item import reads from files other writers leave: formulas saved
// without their results, .csv files in a legacy code page, workbooks that
// unpack far beyond their size, and sheets whose declared range runs far
// past their cells. Each file is stored as it reads, or refused with its
// reason and nothing stored.
import { deflateRawSync } from 'node:zlib';
import * as XLSX from '@e965/xlsx';
import { beforeEach, describe, expect, it } from 'vitest';
import { useQuietBridge } from '../testing/quietBridge';
import { count, freshCompany, sql } from './bridgeFixture';
import { LEGACY_ENCODING_READ, READ_FAILED, UNKNOWN_ENCODING, UNPACKS_TOO_LARGE, type ImportFile } from './importFile';
import { runImport, type ImportOutcome } from './importRun';

useQuietBridge();
beforeEach(() => freshCompany('IMR'));

const TABLES = ['restro_inventory_category', 'restro_inventory_master', 'restro_inventory_price_n_stk'];
const tableCounts = async () => Promise.all(TABLES.map(count));
const run = (file: ImportFile): Promise<ImportOutcome> => runImport(file, 'inventory', { status: () => undefined, progress: () => undefined });
const fileOf = (name: string, bytes: Uint8Array): ImportFile => ({ name, size: bytes.length, arrayBuffer: async () => bytes.slice().buffer });

const HEAD = ['item_code', 'item_name', 'group_name', 'cat_name', 'unit', 'mrp'];

interface Entry {
  name: string;
  data: Uint8Array;
  /** Sizes to declare in place of the true ones. */
  declared?: number;
  /** Written as streaming writers do: sizes only after the data and in the directory. */
  descriptor?: boolean;
}

/** A zip of the entries, deflated, with its local headers and central directory written by hand. */
function zipOf(entries: readonly Entry[]): Uint8Array {
  const parts: Buffer[] = [];
  const directory: Buffer[] = [];
  let offset = 0;
  for (const entry of entries) {
    const name = Buffer.from(entry.name);
    const packed = deflateRawSync(entry.data);
    const size = entry.declared ?? entry.data.length;
    const flags = entry.descriptor ? 8 : 0;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(flags, 6);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(entry.descriptor ? 0 : packed.length, 18);
    local.writeUInt32LE(entry.descriptor ? 0 : size, 22);
    local.writeUInt16LE(name.length, 26);
    const descriptor = Buffer.alloc(entry.descriptor ? 16 : 0);
    if (entry.descriptor) {
      descriptor.writeUInt32LE(0x08074b50, 0);
      descriptor.writeUInt32LE(packed.length, 8);
      descriptor.writeUInt32LE(size, 12);
    }
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(flags, 8);
    central.writeUInt16LE(8, 10);
    central.writeUInt32LE(packed.length, 20);
    central.writeUInt32LE(size, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offset, 42);
    directory.push(central, name);
    parts.push(local, name, packed, descriptor);
    offset += local.length + name.length + packed.length + descriptor.length;
  }
  const directorySize = directory.reduce((n, b) => n + b.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directorySize, 12);
  end.writeUInt32LE(offset, 16);
  return new Uint8Array(Buffer.concat([...parts, ...directory, end]));
}

const SHEET = 'xl/worksheets/sheet1.xml';

/** The part of the library's archive container these fixtures read. */
interface Container {
  FileIndex: { type: number; content: Uint8Array }[];
  FullPaths: string[];
}

/** The entries of a workbook the library writes for the rows, the first sheet's XML passed through `edit`. */
function workbookEntries(rows: unknown[][], edit: (xml: string) => string = (x) => x): Entry[] {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'items');
  const zip = XLSX.CFB.read(new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer), { type: 'array' }) as Container;
  return zip.FileIndex.flatMap((entry, i) => {
    const name = zip.FullPaths[i].replace(/^Root Entry\//, '');
    if (entry.type !== 2 || name.startsWith('\u0001')) return [];
    const data = Buffer.from(entry.content);
    return [{ name, data: name === SHEET ? Buffer.from(edit(data.toString('utf8'))) : data }];
  });
}

const xlsxOf = (entries: readonly Entry[]) => fileOf('items.xlsx', zipOf(entries));

/** Replaces one cell of the sheet's XML, by address, with the given XML. */
const cellAs = (address: string, xml: string) => (sheet: string) => sheet.replace(new RegExp(`<c r="${address}"[^>]*?(/>|>[\\s\\S]*?</c>)`), xml);

const stored = () => sql('SELECT m.item_code, m.item_name, p.mrp FROM restro_inventory_master m JOIN restro_inventory_price_n_stk p ON p.item_id = m.id ORDER BY m.item_code');

describe('files read as they are, or refused with nothing stored', () => {
  const rows = [HEAD, ['C1', 'TEA', 'DRINKS', 'HOT', 'CUP', 120], ['C2', 'COFFEE', 'DRINKS', 'HOT', 'CUP', 150]];
  const latin1 = Buffer.concat([Buffer.from(`${HEAD.join(',')}\nC1,LATIN CAF`), Buffer.of(0xc9), Buffer.from(' CR'), Buffer.of(0xc8), Buffer.from('ME,DRINKS,HOT,CUP,120\n')]);
  const cp1252 = Buffer.concat([Buffer.from(`${HEAD.join(',')}\nC1,CHEF`), Buffer.of(0x92), Buffer.from('S SPECIAL '), Buffer.of(0x96), Buffer.from(' NAAN,BREADS,TANDOOR,PCS,90\n')]);
  const undefinedByte = Buffer.concat([Buffer.from(`${HEAD.join(',')}\nC1,TEA`), Buffer.of(0x81), Buffer.from(',DRINKS,HOT,CUP,120\n')]);
  const bigSheet = '<sheetData/>'.padEnd(64, ' ');
  it.each<[string, ImportFile, string[]]>([
    // As openpyxl and other writers leave a formula: its text, no value.
    ['a price formula without its result', xlsxOf(workbookEntries(rows, cellAs('F3', '<c r="F3"><f>F2+30</f><v></v></c>'))), ['Row 3: mrp - cell F3 holds a formula with no saved result']],
    ['a name formula without its result', xlsxOf(workbookEntries(rows, cellAs('B2', '<c r="B2"><f>UPPER("tea")</f></c>'))), ['Row 2: item_name - cell B2 holds a formula with no saved result']],
    ['a shared formula without its result', xlsxOf(workbookEntries(rows, cellAs('F2', '<c r="F2" s="0"><f t="shared" ref="F2:F3" si="0"/><v/></c>'))), ['Row 2: mrp - cell F2 holds a formula with no saved result']],
    ['a .csv in no code page the import knows', fileOf('items.csv', new Uint8Array(undefinedByte)), [UNKNOWN_ENCODING]],
    ['a sheet that declares 2 GB', xlsxOf(workbookEntries(rows).map((e) => (e.name === SHEET ? { ...e, declared: 2 ** 31 } : e))), [UNPACKS_TOO_LARGE]],
    ['a sheet that inflates to 120 MB', xlsxOf([...workbookEntries(rows), { name: 'xl/media/padding.bin', data: new Uint8Array(120 * 1024 * 1024) }]), [UNPACKS_TOO_LARGE]],
    ['entries that together pass the bound', xlsxOf([...workbookEntries(rows), ...[1, 2, 3].map((n) => ({ name: `xl/media/p${n}.bin`, data: new Uint8Array(40 * 1024 * 1024) }))]), [UNPACKS_TOO_LARGE]],
    ['a streamed sheet whose data inflates past what its directory declares', xlsxOf(workbookEntries(rows, (x) => x.replace('<sheetData>', `<sheetData>${' '.repeat(8 * 1024 * 1024)}`)).map((e) => (e.name === SHEET ? { ...e, descriptor: true, declared: bigSheet.length } : e))), [READ_FAILED]],
  ])('%s', async (_case, file, messages) => {
    expect(await run(file)).toEqual({ messages, summary: null });
    expect(await tableCounts()).toEqual([0, 0, 0]);
  });

  it.each<[string, Uint8Array, string]>([
    ['Latin-1', new Uint8Array(latin1), 'LATIN CAFÉ CRÈME'],
    ['Windows-1252', new Uint8Array(cp1252), 'CHEF’S SPECIAL – NAAN'],
  ])('a %s .csv is stored as it reads, and the result says how it was read', async (_case, bytes, name) => {
    const outcome = await run(fileOf('items.csv', bytes));
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary).toMatchObject({ inserted: 1, warnings: [LEGACY_ENCODING_READ] });
    expect((await stored()).map((r) => r.item_name)).toEqual([name]);
  });

  it('a UTF-8 .csv, with or without its byte-order mark, is read as UTF-8 without a note', async () => {
    for (const bom of ['', '\uFEFF']) {
      await freshCompany('IMR');
      const outcome = await run(fileOf('items.csv', new TextEncoder().encode(`${bom}${HEAD.join(',')}\nC1,CAFÉ CRÈME,DRINKS,HOT,CUP,120\n`)));
      expect(outcome.summary).toMatchObject({ inserted: 1, warnings: [] });
      expect(await stored()).toEqual([{ item_code: 'C1', item_name: 'CAFÉ CRÈME', mrp: 12000 }]);
    }
  });

  it('a sheet formatted far down, or declaring the whole grid, imports the rows its cells hold', async () => {
    const farDown = (xml: string) =>
      xml
        .replace(/<dimension ref="[^"]*"\/>/, '<dimension ref="A1:XFD1048576"/>')
        .replace('</sheetData>', '<row r="40000" s="1" customFormat="1"><c r="A40000" s="0"/><c r="F40000" s="0"/></row><row r="1048576"><c r="XFD1048576" s="0"/></row></sheetData>');
    const outcome = await run(xlsxOf(workbookEntries(rows, farDown)));
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary).toMatchObject({ inserted: 2, rejected: [] });
    expect(await stored()).toEqual([
      { item_code: 'C1', item_name: 'TEA', mrp: 12000 },
      { item_code: 'C2', item_name: 'COFFEE', mrp: 15000 },
    ]);
  });

  it('a streamed workbook (sizes after the data) that declares its sizes truly imports', async () => {
    const outcome = await run(xlsxOf(workbookEntries(rows).map((e) => ({ ...e, descriptor: true }))));
    expect(outcome.messages).toEqual([]);
    expect(outcome.summary?.inserted).toBe(2);
  });

  it('a formula with its saved result imports the result, and one whose text result is empty reads as empty', async () => {
    const edit = (xml: string) => cellAs('F3', '<c r="F3"><f>F2+30</f><v>150</v></c>')(cellAs('F2', '<c r="F2" t="str"><f>""</f><v></v></c>')(xml));
    expect((await run(xlsxOf(workbookEntries(rows, edit)))).summary?.inserted).toBe(2);
    expect((await stored()).map((r) => r.mrp)).toEqual([0, 15000]);
  });
});
