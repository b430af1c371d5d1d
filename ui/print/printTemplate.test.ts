import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setTransport } from '../platform/invoke';
import { saveLocal, StorageKeys } from '../session/storage';
import { printTemplate } from './printTemplate';
import { installMemoryStorage } from '../session/memoryStorage';
import { installFakeHost, PRINT_DIR, putFile, type FakeHost } from './testing/fakeHost';

let host: FakeHost;
beforeEach(() => {
  installMemoryStorage();
  saveLocal(StorageKeys.APP_COMPANY, { id: 'C1', companyName: 'SPICE ROUTE' });
  host = installFakeHost();
  putFile(host, `${PRINT_DIR}/kot.typ`, '= KOT');
});
afterEach(() => setTransport(null));

describe('printTemplate', () => {
  it('compiles the record with the company profile and prints with the default settings', async () => {
    const reply = await printTemplate({ templateFile: 'kot.typ', data: { master: { kot_sl_no: 7 }, company: { id: 'stale' } } });
    expect(reply).toEqual({ success: true, message: 'Print job submitted' });
    // One call: the host compiles and prints, and the PDF never reaches the page.
    expect(host.compiled).toEqual([
      { cmd: 'print_typst', source: '= KOT', data: JSON.stringify({ master: { kot_sl_no: 7 }, company: { id: 'C1', companyName: 'SPICE ROUTE' } }) },
    ]);
    expect(host.printed[0].payload).toEqual({ settings: 'paper=A4,simplex,noscale,portrait,color,1x' });
    expect(host.sent.map((s) => s.cmd).filter((c) => c.startsWith('plugin:printer|') || c.startsWith('compile_'))).toEqual([]);
  });

  it('ends the settings in ",3x" for three copies and refuses copies 0 after compiling', async () => {
    await printTemplate({ templateFile: 'kot.typ', copies: 3 });
    expect(host.printed[0].payload.settings).toMatch(/,3x$/);
    await expect(printTemplate({ templateFile: 'kot.typ', copies: 0 })).rejects.toThrow('repeat must be a positive integer');
    expect(host.compiled.map((c) => c.cmd)).toEqual(['print_typst', 'compile_typst']);
    expect(host.printed).toHaveLength(1);
  });

  it('passes the failures on in their order', async () => {
    await expect(printTemplate({ data: {} })).rejects.toThrow('No print template file provided.');
    await expect(printTemplate({ templateFile: 'invoice.typ' })).rejects.toThrow(`failed to read ${PRINT_DIR}/invoice.typ: No such file or directory`);
    await expect(printTemplate({ templateFile: '../../../etc/passwd' })).rejects.toThrow('is not a plain file name');
    host.printReply = { success: false, message: 'Printer jammed' };
    await expect(printTemplate({ templateFile: 'kot.typ' })).rejects.toThrow('Printer jammed');
    host.printReply = { success: false };
    await expect(printTemplate({ templateFile: 'kot.typ' })).rejects.toThrow('Print failed.');
    host.printReply = null;
    await expect(printTemplate({ templateFile: 'kot.typ' })).rejects.toThrow('Print failed.');
  });

  it('names a printer only when one is given, and lets print options win', async () => {
    await printTemplate({ templateFile: 'kot.typ', printer: 'Kitchen', print_setting: { scale: 'fit', paper: 'A5' } });
    expect(host.printed[0].payload).toMatchObject({ printerName: 'Kitchen', settings: 'paper=A5,simplex,fit,portrait,color,1x' });
  });
});
