// The exact calls the file, path and printer wrappers send, and how they read
// the answers.
import { afterEach, describe, expect, it } from 'vitest';
import { mkdir, readFile, readTextFile, writeFile, writeTextFile } from './fs';
import { InvokeError, setTransport, type InvokeArgs, type InvokeReply, type RawCall } from './invoke';
import { appConfigDir, appDataDir, desktopDir, join } from './path';
import { invokePrinter } from './printer';

type Sent = { cmd: string; args: InvokeArgs | RawCall };

function record(reply: InvokeReply = { kind: 'json', value: null }): Sent[] {
  const sent: Sent[] = [];
  setTransport({
    async call(cmd, args) {
      sent.push({ cmd, args });
      return reply;
    },
  });
  return sent;
}

afterEach(() => setTransport(null));

describe('file, path and printer calls', () => {
  const rupee = '/home/u/Desktop/Stock ₹ 31%.xlsx';
  it.each<[string, () => Promise<unknown>, Sent]>([
    ['application configuration folder', () => appConfigDir(), { cmd: 'plugin:path|resolve_directory', args: { directory: 13 } }],
    ['application data folder', () => appDataDir(), { cmd: 'plugin:path|resolve_directory', args: { directory: 14 } }],
    ['desktop folder', () => desktopDir(), { cmd: 'plugin:path|resolve_directory', args: { directory: 18 } }],
    ['join', () => join('/data', 'print'), { cmd: 'plugin:path|join', args: { paths: ['/data', 'print'] } }],
    ['mkdir with parents', () => mkdir('/data/print', { recursive: true }), { cmd: 'plugin:fs|mkdir', args: { path: '/data/print', options: { recursive: true } } }],
    ['print_pdf_data', () => invokePrinter('print_pdf_data', { data: 'JVBERi0=', settings: '1x' }),
      { cmd: 'plugin:printer|print_pdf_data', args: { payload: { data: 'JVBERi0=', settings: '1x' } } }],
    ['a printer command without payload', () => invokePrinter('get_printers'), { cmd: 'plugin:printer|get_printers', args: {} }],
  ])('%s', async (_, call, expected) => {
    const sent = record();
    await call();
    expect(sent).toEqual([expected]);
  });

  it('writes the raw bytes with the target URI-encoded in the path header', async () => {
    const sent = record();
    await writeFile(rupee, new Uint8Array([1, 2, 3]));
    await writeTextFile('/data/print/kot.typ', '= ₹');
    expect(sent).toEqual([
      { cmd: 'plugin:fs|write_file', args: { body: new Uint8Array([1, 2, 3]), headers: { path: encodeURIComponent(rupee), options: '{}' } } },
      { cmd: 'plugin:fs|write_text_file', args: { body: new TextEncoder().encode('= ₹'), headers: { path: '%2Fdata%2Fprint%2Fkot.typ', options: '{}' } } },
    ]);
    expect(decodeURIComponent((sent[0].args as RawCall).headers.path)).toBe(rupee);
  });

  it('reads a file as bytes and a text file as UTF-8, whether bytes or a list of numbers come back', async () => {
    const utf8 = new TextEncoder().encode('₹ 120.00');
    const sent = record({ kind: 'bytes', value: utf8 });
    expect(await readTextFile('/data/print/kot.typ')).toBe('₹ 120.00');
    expect(await readFile('/data/backup.db')).toEqual(utf8);
    expect(sent.map((s) => s.cmd)).toEqual(['plugin:fs|read_text_file', 'plugin:fs|read_file']);
    expect(sent[0].args).toMatchObject({ path: '/data/print/kot.typ' });
    record({ kind: 'json', value: [...utf8] });
    expect(await readTextFile('/x')).toBe('₹ 120.00');
    record({ kind: 'json', value: 'text' });
    await expect(readFile('/x')).rejects.toThrow(InvokeError);
  });
});
