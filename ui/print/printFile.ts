// Sends a PDF, as bytes or as a file path, to the printer service.
import { invokePrinter, type PrintReply } from '../platform/printer';
import { base64ToText, bytesToBase64 } from './base64';
import type { PrintTarget } from './compile';
import { buildPrintSettings, type PrintOptions } from './printSettings';

export interface PrintJob {
  /** The PDF to print: bytes or an array of byte values. */
  file?: Uint8Array | ArrayBuffer | number[] | null;
  /** A PDF file to print instead, when `file` is absent. */
  path?: string | null;
  name?: string | null;
  /** The printer name in Base64 of its UTF-8 text; used only when `name` is empty. */
  id?: string | null;
  print_setting?: PrintOptions | null;
}

export function resolvePrinterName(job: Pick<PrintJob, 'name' | 'id'>): string | undefined {
  const name = (job.name ?? '').trim();
  if (name !== '') return name;
  const id = (job.id ?? '').trim();
  if (id !== '') return base64ToText(id);
  return undefined;
}

function asBytes(file: NonNullable<PrintJob['file']>): Uint8Array {
  if (file instanceof Uint8Array) return file;
  if (file instanceof ArrayBuffer) return new Uint8Array(file);
  return Uint8Array.from(file);
}

const isPdf = (bytes: Uint8Array): boolean => bytes.length >= 5 && String.fromCharCode(...bytes.subarray(0, 5)) === '%PDF-';

/** The printer and settings a job names; a bad print option throws here, before anything is sent. */
export function printTarget(job: Pick<PrintJob, 'name' | 'id' | 'print_setting'>): PrintTarget {
  const printerName = resolvePrinterName(job);
  const settings = buildPrintSettings(job.print_setting ?? {});
  return printerName === undefined ? { settings } : { printerName, settings };
}

export async function printFile(job: PrintJob): Promise<PrintReply> {
  const { settings, ...named } = printTarget(job);

  if (job.file !== undefined && job.file !== null) {
    const bytes = asBytes(job.file);
    if (!isPdf(bytes)) throw new Error('Only PDF files are supported');
    return invokePrinter('print_pdf_data', { ...named, data: bytesToBase64(bytes), settings });
  }
  const path = job.path ?? '';
  if (path.trim() === '') throw new Error('printFile requires path or file');
  if (!path.toLowerCase().endsWith('.pdf')) throw new Error('Only PDF files are supported');
  return invokePrinter('print_pdf', { ...named, path, settings, removeAfterPrint: false });
}
