// The print code against the real host services: the print folder through
// the path and file services, and printing through CUPS into the test PDF
// queue that scripts/test.sh sets up (skipped when there is none).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { invoke, InvokeError, setTransport } from '../platform/invoke';
import { invokePrinter } from '../platform/printer';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport, repoRoot } from '../testing/bridgeTransport';
import { cupsPdfFolder, printedPdfNames, printedPdfText } from '../testing/cupsPdf';
import { printFile } from './printFile';
import { printTemplate } from './printTemplate';
import { renderTemplateSvg } from './renderTemplateSvg';
import { splitSvgPages } from './svgPages';
import { printDir, readTemplate, readTemplateData, saveTemplate, saveTemplateData } from './templateStore';
import { installMemoryStorage } from '../session/memoryStorage';

const templates = path.join(repoRoot, 'templates');
const sample = (name: string) => JSON.parse(readFileSync(path.join(templates, `${name}.json`), 'utf8')) as Record<string, unknown>;

describe('print folder and printing through the real services', () => {
  const bridge = new BridgeTransport();
  beforeAll(() => {
    setTransport(bridge);
    installMemoryStorage();
    saveLocal(StorageKeys.APP_COMPANY, sample('kot').company);
  });
  afterAll(() => bridge.close());

  it('keeps templates and their sample data in the print folder of the data folder', async () => {
    const dir = await printDir();
    expect(dir).toBe(path.join(bridge.home, '.local', 'share', 'in.platewise.desk', 'print'));
    await expect(readTemplate('kot.typ')).rejects.toThrow(InvokeError);
    expect(await readTemplateData('kot.typ')).toBe('{}');
    for (const name of ['kot', 'invoice', 'list_of_items', 'closing_stock']) {
      await saveTemplate(`${name}.typ`, readFileSync(path.join(templates, `${name}.typ`), 'utf8'));
      await saveTemplateData(`${name}.typ`, sample(name));
    }
    expect((await readTemplate('kot.typ')).content).toContain('KITCHEN ORDER TICKET');
    expect(JSON.parse(await readTemplateData('KOT.TYP'))).toEqual({});
    expect(JSON.parse(await readTemplateData('kot.typ'))).toEqual(sample('kot'));
  });

  it('renders every template with its sample data to pages', async () => {
    for (const name of ['kot', 'invoice', 'list_of_items', 'closing_stock']) {
      const svg = await renderTemplateSvg({ templateFile: `${name}.typ`, data: sample(name) });
      expect(splitSvgPages(svg).length, name).toBeGreaterThanOrEqual(1);
    }
  });

  it('answers a clear rejection for a printer that does not exist', async () => {
    const pdf = new TextEncoder().encode('%PDF-1.4\n%%EOF\n');
    await expect(printFile({ file: pdf, name: 'NoSuchPrinter' })).rejects.toThrow(/NoSuchPrinter|CUPS is not (running|answering)/);
    await expect(printFile({ file: pdf, print_setting: { tray: 'a b' } })).rejects.toThrow('invalid tray name "a b"');
  });

  it('answers that there are no thermal printers', async () => {
    expect(await invoke('plugin:thermal-printer|list_thermal_printers')).toEqual([]);
    for (const command of ['print_thermal_printer', 'test_thermal_printer'])
      await expect(invoke(`plugin:thermal-printer|${command}`, {})).rejects.toThrow(new InvokeError('No thermal printers found'));
  });

  it.skipIf(!cupsPdfFolder)('prints kot.typ with its sample data into the CUPS PDF queue', async () => {
    expect(await invokePrinter('get_default_printer')).toBe(process.env.PLATEWISE_CUPS_PRINTER);
    const printers = await invokePrinter('get_printers');
    expect(printers.map((p) => p.name)).toContain(process.env.PLATEWISE_CUPS_PRINTER);
    const capabilities = await invokePrinter('get_printer_capabilities', {});
    expect(capabilities.name).toBe(process.env.PLATEWISE_CUPS_PRINTER);
    expect(capabilities.options.find((o) => o.name === 'PageSize')).toMatchObject({ default: 'A4', choices: expect.arrayContaining(['A4', 'Letter']) });
    const before = new Set(printedPdfNames());
    const { company: _company, ...record } = sample('kot');
    // A ticket number of this run alone, so no other job in the queue is taken for it.
    const number = String(100000 + Math.floor(Math.random() * 900000));
    const master = { ...(record.master as Record<string, unknown>), kot_sl_no: Number(number) };
    const reply = await printTemplate({ templateFile: 'kot.typ', data: { ...record, master } });
    expect(reply).toEqual({ success: true, message: 'Print job submitted' });
    const text = await printedPdfText(before, new RegExp(`\\b${number}\\b`));
    expect(text).toContain('KITCHEN ORDER TICKET');
    expect(text).toContain('DEMO RESTAURANT');
  });
});
