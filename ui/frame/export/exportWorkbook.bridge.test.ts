// An export through the real path and file services reads back the same.
import * as XLSX from '@e965/xlsx';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { InvokeError, setTransport } from '../../platform/invoke';
import { desktopDir } from '../../platform/path';
import { mkdir } from '../../platform/fs';
import { BridgeTransport } from '../../testing/bridgeTransport';
import { exportWorkbook } from './exportWorkbook';

describe('export to Excel through the real services', () => {
  const bridge = new BridgeTransport();
  setTransport(bridge);
  afterAll(() => bridge.close());

  it('writes a workbook into the desktop folder that reads back with the same header and cells', async () => {
    const desktop = await desktopDir();
    expect(desktop).toBe(path.join(bridge.home, 'Desktop'));
    await mkdir(desktop, { recursive: true });
    const rows = [
      { '#': 1, 'ITEM CODE': '1001', 'ITEM NAME': 'PANEER TIKKA', MRP: 29400, 'GST %': 500 },
      { '#': 2, 'ITEM CODE': '1002', 'ITEM NAME': 'MASALA DOSA', MRP: 12000, 'GST %': 500, VARIANT: 'PLAIN' },
    ];
    const written = await exportWorkbook(rows, desktop, 'item_list');
    expect(written).toBe(path.join(desktop, 'item_list.xlsx'));
    const book = XLSX.read(readFileSync(written as string));
    expect(book.SheetNames).toEqual(['sheet1']);
    expect(XLSX.utils.sheet_to_json(book.Sheets.sheet1, { header: 1 })).toEqual([
      ['#', 'ITEM CODE', 'ITEM NAME', 'MRP', 'GST %', 'VARIANT'],
      [1, '1001', 'PANEER TIKKA', 29400, 500],
      [2, '1002', 'MASALA DOSA', 12000, 500, 'PLAIN'],
    ]);
    // The same name again replaces the file without asking.
    await exportWorkbook([{ a: 'x' }], desktop, 'item_list');
    expect(XLSX.utils.sheet_to_json(XLSX.read(readFileSync(written as string)).Sheets.sheet1, { header: 1 })).toEqual([['a'], ['x']]);
  });

  it('rejects a write into a folder that does not exist with the file service message', async () => {
    const missing = path.join(bridge.home, 'no-such-folder');
    await expect(exportWorkbook([{ a: 1 }], missing, 'x')).rejects.toThrow(new InvokeError(`failed to write ${path.join(missing, 'x.xlsx')}: No such file or directory`));
  });
});
