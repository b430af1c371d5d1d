import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setTransport } from '../platform/invoke';
import { bytesToBase64 } from './base64';
import { printFile } from './printFile';
import { installFakeHost, type FakeHost } from './testing/fakeHost';

const pdf = (size: number): Uint8Array => {
  const bytes = new Uint8Array(size);
  bytes.set(new TextEncoder().encode('%PDF-1.7\n'));
  for (let i = 9; i < size; i++) bytes[i] = (i * 7) % 256;
  return bytes;
};

let host: FakeHost;
beforeEach(() => {
  host = installFakeHost();
});
afterEach(() => setTransport(null));

describe('printFile', () => {
  it('refuses anything that is not a PDF before sending', async () => {
    await expect(printFile({ file: new TextEncoder().encode('%PDF') })).rejects.toThrow('Only PDF files are supported');
    await expect(printFile({ file: [60, 104, 116, 109, 108, 62] })).rejects.toThrow('Only PDF files are supported');
    await expect(printFile({ path: '/tmp/a.txt' })).rejects.toThrow('Only PDF files are supported');
    await expect(printFile({ path: '  ' })).rejects.toThrow('printFile requires path or file');
    await expect(printFile({ file: pdf(10), print_setting: { repeat: 0 } })).rejects.toThrow('repeat must be a positive integer');
    expect(host.printed).toEqual([]);
  });

  it('sends no printerName for a blank name without an id', async () => {
    await printFile({ file: pdf(10), name: '   ' });
    expect(host.printed[0].cmd).toBe('plugin:printer|print_pdf_data');
    expect(Object.keys(host.printed[0].payload).sort()).toEqual(['data', 'settings']);
    expect(host.printed[0].payload.settings).toBe('paper=A4,simplex,noscale,portrait,color,1x');
  });

  it('takes the printer from the name, else from the Base64 id', async () => {
    await printFile({ file: pdf(10), name: ' Kitchen ', id: 'QmFy' });
    await printFile({ file: pdf(10), name: '', id: ' ' + btoa(String.fromCharCode(...new TextEncoder().encode('Café Bar'))) + ' ' });
    expect(host.printed.map((p) => p.payload.printerName)).toEqual(['Kitchen', 'Café Bar']);
  });

  it('sends a PDF of 100,000 bytes as one Base64 text of 133,336 characters', async () => {
    const bytes = pdf(100_000);
    await printFile({ file: bytes });
    const data = host.printed[0].payload.data as string;
    expect(data.length).toBe(133_336);
    expect(data).toBe(Buffer.from(bytes).toString('base64'));
    expect(bytesToBase64(bytes)).toBe(data);
  });

  it('prints a PDF file by path with removeAfterPrint false', async () => {
    await printFile({ path: '/home/u/Invoice.PDF', print_setting: { repeat: 2 } });
    expect(host.printed[0]).toEqual({
      cmd: 'plugin:printer|print_pdf',
      payload: { path: '/home/u/Invoice.PDF', settings: 'paper=A4,simplex,noscale,portrait,color,2x', removeAfterPrint: false },
    });
  });
});
