// The host's PDF printer service. Every command takes one `payload` object.
import { invoke } from './invoke';

export interface PrintReply {
  success: boolean;
  message: string;
}

export interface PrintPdfDataPayload {
  printerName?: string;
  /** The whole PDF in standard Base64 with padding. */
  data: string;
  settings: string;
}

export interface PrintPdfPayload {
  printerName?: string;
  path: string;
  settings: string;
  removeAfterPrint: boolean;
}

export interface PrinterInfo {
  name: string;
  state: 'idle' | 'printing' | 'stopped';
  isDefault: boolean;
}

export interface PrintJobInfo {
  id: string;
  printer: string;
  user: string;
  size: number;
  submitted: string;
}

/** One setting the queue's driver offers, with its choices and default. */
export interface PrinterOption {
  name: string;
  label: string;
  default: string;
  choices: string[];
}

export interface PrinterCapabilities {
  name: string;
  options: PrinterOption[];
}

interface PrinterCommands {
  print_pdf_data: [PrintPdfDataPayload, PrintReply];
  print_pdf: [PrintPdfPayload, PrintReply];
  get_printers: [Record<string, never>, PrinterInfo[]];
  get_printer: [{ name: string }, PrinterInfo];
  get_default_printer: [Record<string, never>, string | null];
  /** Without a name, the default printer's. */
  get_printer_capabilities: [{ name?: string }, PrinterCapabilities];
  get_jobs: [{ printer?: string }, PrintJobInfo[]];
  get_job: [{ id: string }, PrintJobInfo];
}

/** Sends "plugin:printer|" and the command, with {payload} (no arguments when there is none). */
export function invokePrinter<C extends keyof PrinterCommands>(command: C, payload?: PrinterCommands[C][0]): Promise<PrinterCommands[C][1]> {
  return invoke<PrinterCommands[C][1]>(`plugin:printer|${command}`, payload === undefined ? {} : { payload });
}
