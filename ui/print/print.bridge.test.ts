// The print code against the real host services: the print folder through
// the path and file services, and printing through CUPS into the test PDF
// queue that scripts/test.sh sets up (skipped when there is none).
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { InvokeError, setTransport } from '../platform/invoke';
import { invokePrinter } from '../platform/printer';
import { saveLocal, StorageKeys } from '../session/storage';
import { BridgeTransport, repoRoot } from '../testing/bridgeTransport';
import { printFile } from './printFile';
import { printTemplate } from './printTemplate';
import { renderTemplateSvg } from './renderTemplateSvg';
import { splitSvgPages } from './svgPages';
import { printDir, readTemplate, readTemplateData, saveTemplate, saveTemplateData } from './templateStore';
import { installMemoryStorage } from '../session/memoryStorage';

const templates = path.join(repoRoot, 'templates');
const sample = (name: string) => JSON.parse(readFileSync(path.join(templates, `${name}.json`), 'utf8')) as Record<string, unknown>;
const pdfOut = process.env.PLATEWISE_CUPS_PDF_OUT;

async function landedPdf(folder: string, before: Set<string>, seconds = 30): Promise<string> {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const fresh = readdirSync(folder).filter((f) => f.endsWith('.pdf') && !before.has(f));
    // cups-pdf writes the file in place; wait until its size settles.
    if (fresh.length > 0) {
      const file = path.join(folder, fresh[0]);
      const size = statSync(file).size;
      await new Promise((r) => setTimeout(r, 300));
      if (size > 0 && statSync(file).size === size) return file;
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`no PDF landed in ${folder} within ${seconds} s`);
}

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
    await expect(printFile({ file: pdf, name: 'NoSuchPrinter' })).rejects.toThrow(/NoSuchPrinter|CUPS is not running/);
    await expect(printFile({ file: pdf, print_setting: { tray: 'a b' } })).rejects.toThrow('invalid tray name "a b"');
  });

  it.skipIf(!pdfOut)('prints kot.typ with its sample data into the CUPS PDF queue', async () => {
    const folder = pdfOut as string;
    expect(await invokePrinter('get_default_printer')).toBe(process.env.PLATEWISE_CUPS_PRINTER);
    const printers = await invokePrinter('get_printers');
    expect(printers.map((p) => p.name)).toContain(process.env.PLATEWISE_CUPS_PRINTER);
    const before = new Set(existsSync(folder) ? readdirSync(folder) : []);
    const { company: _company, ...record } = sample('kot');
    const reply = await printTemplate({ templateFile: 'kot.typ', data: record });
    expect(reply).toEqual({ success: true, message: 'Print job submitted' });
    const file = await landedPdf(folder, before);
    const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
    expect(text).toContain('1187');
    expect(text).toContain('KITCHEN ORDER TICKET');
    expect(text).toContain('DEMO RESTAURANT');
  });
});
