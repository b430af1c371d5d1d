import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTransport } from '../platform/invoke';
import { installFakeHost, PRINT_DIR, putFile, type FakeHost } from './testing/fakeHost';
import { checkTemplateName, ensurePrintDir, readTemplate, readTemplateData, saveTemplate, saveTemplateData, templateBaseName } from './templateStore';

let host: FakeHost;
beforeEach(() => {
  host = installFakeHost();
});
afterEach(() => setTransport(null));

const text = (path: string) => new TextDecoder().decode(host.files.get(path));

describe('template store', () => {
  it.each([
    ['invoice.typ', 'invoice'],
    ['KOT.TYP', 'KOT'],
    ['invoice', 'invoice'],
    ['a.typ.typ', 'a.typ'],
    [' kot.typ ', ' kot.typ '],
  ])('base name of %j is %j', (name, base) => expect(templateBaseName(name)).toBe(base));

  it('reads sample data by the base name, and "{}" when there is none', async () => {
    putFile(host, `${PRINT_DIR}/Invoice.json`, '{"a":1}');
    expect(await readTemplateData('Invoice.TYP')).toBe('{"a":1}');
    expect(await readTemplateData('invoice.typ')).toBe('{}');
    expect(await readTemplateData('../x')).toBe('{}');
  });

  it('saves sample data: preview.json for no name, a text unchanged, a value indented', async () => {
    expect(await saveTemplateData('', { a: 1 })).toBe(`${PRINT_DIR}/preview.json`);
    expect(text(`${PRINT_DIR}/preview.json`)).toBe('{\n  "a": 1\n}');
    await saveTemplateData('kot.typ', '{"raw":true}');
    expect(text(`${PRINT_DIR}/kot.json`)).toBe('{"raw":true}');
    await saveTemplateData('kot.typ', undefined);
    expect(text(`${PRINT_DIR}/kot.json`)).toBe('{}');
  });

  it('saves a template into a print folder that does not exist yet', async () => {
    expect(await saveTemplate('kot.typ', '= KOT')).toBe(`${PRINT_DIR}/kot.typ`);
    expect(await readTemplate('kot.typ')).toEqual({ fullPath: `${PRINT_DIR}/kot.typ`, content: '= KOT' });
  });

  it('logs a print folder that cannot be made and still answers its path', async () => {
    host.failMkdir = true;
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(await ensurePrintDir()).toBe(PRINT_DIR);
    expect(log).toHaveBeenCalledWith('[PrintDesign] Failed to create print dir :', expect.anything());
    log.mockRestore();
    await expect(saveTemplateData('kot.typ', {})).rejects.toThrow('Permission denied');
  });

  it('takes only plain file names, so nothing leads outside the print folder', () => {
    for (const bad of ['', '.', '..', '../kot.typ', 'a/b.typ', 'a\\b.typ', 'kot\u0000.typ']) expect(() => checkTemplateName(bad)).toThrow();
    expect(checkTemplateName('closing_stock.typ')).toBe('closing_stock.typ');
  });
});
