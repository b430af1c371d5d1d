// The print folder (application data folder + "print") and the template and
// sample-data files in it. Paths are always built by the path service.
import { mkdir, readTextFile, writeTextFile } from '../platform/fs';
import { currentTransport, type Transport } from '../platform/invoke';
import { appDataDir, join } from '../platform/path';
import { rememberedCall } from '../platform/remembered';

export const PrintTemplates = {
  KITCHEN_ORDER: 'kot.typ',
  SALES_INVOICE: 'invoice.typ',
  LIST_OF_ITEMS: 'list_of_items.typ',
  CLOSING_STOCK: 'closing_stock.typ',
} as const;

/** The template name with one trailing ".typ" (any case) removed. */
export function templateBaseName(name: string): string {
  return /\.typ$/i.test(name) ? name.slice(0, -4) : name;
}

/** A data document as JSON text: a text as it is, a missing value "{}", anything else its JSON text. */
export function toDataJson(value: unknown, indent?: number): string {
  if (typeof value === 'string') return value;
  if (value === undefined || value === null) return '{}';
  return JSON.stringify(value, null, indent);
}

/**
 * Template names reach here from routes and typed text; only a plain file
 * name is taken, so no name can lead outside the print folder.
 */
export function checkTemplateName(name: string): string {
  // eslint-disable-next-line no-control-regex
  if (name === '' || name === '.' || name === '..' || /[/\\\u0000-\u001f]/.test(name))
    throw new Error(`"${name}" is not a plain file name in the print folder`);
  return name;
}

/**
 * Paths the path service built, per host: the folder (under "") and each
 * template's file. They cannot change while the host runs, and printing a
 * ticket would otherwise spend three of its round trips on them.
 */
const builtPaths = new WeakMap<Transport, Map<string, Promise<string>>>();

function builtPath(key: string, build: () => Promise<string>): Promise<string> {
  const host = currentTransport();
  let paths = builtPaths.get(host);
  if (!paths) builtPaths.set(host, (paths = new Map()));
  return rememberedCall(paths, key, build);
}

export function printDir(): Promise<string> {
  return builtPath('', async () => join(await appDataDir(), 'print'));
}

export async function ensurePrintDir(): Promise<string> {
  const dir = await printDir();
  try {
    await mkdir(dir, { recursive: true });
  } catch (error) {
    console.error('[PrintDesign] Failed to create print dir :', error);
  }
  return dir;
}

export async function templatePath(name: string): Promise<string> {
  const file = checkTemplateName(name);
  return builtPath(file, async () => join(await printDir(), file));
}

export async function readTemplate(name: string): Promise<{ fullPath: string; content: string }> {
  const fullPath = await templatePath(name);
  return { fullPath, content: await readTextFile(fullPath) };
}

/** The sample data beside a template, or "{}" when it cannot be read for any reason. */
export async function readTemplateData(name: string): Promise<string> {
  try {
    return await readTextFile(await templatePath(`${templateBaseName(name)}.json`));
  } catch {
    return '{}';
  }
}

export async function saveTemplate(name: string, text: string): Promise<string> {
  const dir = await ensurePrintDir();
  const path = await join(dir, checkTemplateName(name));
  await writeTextFile(path, text);
  return path;
}

export async function saveTemplateData(templateName: string, data: unknown): Promise<string> {
  const dir = await printDir();
  await mkdir(dir, { recursive: true });
  const base = templateBaseName(templateName === '' ? 'preview' : templateName);
  const path = await join(dir, checkTemplateName(`${base}.json`));
  await writeTextFile(path, toDataJson(data, 2));
  return path;
}
