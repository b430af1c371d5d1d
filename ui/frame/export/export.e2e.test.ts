// An export's write in the real window: the workbook's bytes go as the raw
// body of "plugin:fs|write_file" with the headers the window transport sends
// (the file service's URI-encoded path, percent-encoded once more for the
// trip as a header), and the file on disk reads back the same.
import * as XLSX from '@e965/xlsx';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startApp, stopDisplay, type App } from '../../testing/e2e';
import { workbookBytes } from './exportWorkbook';

let app: App;

beforeAll(async () => {
  app = await startApp();
});

afterAll(async () => {
  await app?.close();
  await stopDisplay();
});

/** Posts a raw write from the page the way `writeFile` through the window transport does; answers the status and text. */
function writeFromPage(target: string, bytes: Uint8Array): Promise<{ status: number; text: string }> {
  return app.executeAsyncScript(
    `const [target, base64, done] = arguments;
     const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
     fetch('/ipc/' + encodeURIComponent('plugin:fs|write_file'), {
       method: 'POST',
       headers: { path: encodeURIComponent(encodeURIComponent(target)), options: encodeURIComponent('{}'), 'Content-Type': 'application/octet-stream' },
       body: bytes,
     }).then(async (r) => done({ status: r.status, text: await r.text() }), (e) => done({ status: 0, text: String(e) }));`,
    [target, Buffer.from(bytes).toString('base64')],
  );
}

describe('export in the window', () => {
  it('writes the workbook into a folder whose name has blanks, non-ASCII letters and a percent sign', async () => {
    const folder = path.join(app.home, 'Desktop', 'Stock Lists ₹ 100%');
    mkdirSync(folder, { recursive: true });
    const rows = [
      { '#': 1, 'ITEM NAME': 'PANEER TIKKA', CLOSING: '3.500 KG', VALUE: 55000 },
      { '#': 2, 'ITEM NAME': 'COOKING OIL', CLOSING: '19.500 LTR', VALUE: 273000 },
    ];
    const target = path.join(folder, 'closing_stock.xlsx');
    expect(await writeFromPage(target, await workbookBytes(rows))).toEqual({ status: 200, text: 'null' });
    const book = XLSX.read(readFileSync(target));
    expect(book.SheetNames).toEqual(['sheet1']);
    expect(XLSX.utils.sheet_to_json(book.Sheets.sheet1)).toEqual(rows);
  });

  it('answers a write into a missing folder with the file service message', async () => {
    const target = path.join(app.home, 'nowhere', 'x.xlsx');
    expect(await writeFromPage(target, await workbookBytes([{ a: 1 }]))).toEqual({ status: 400, text: `failed to write ${target}: No such file or directory` });
  });
});
