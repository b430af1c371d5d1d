// The document commands: a Typst template and its data document turned into
// a PDF (for export), the SVG of every page (previews), or a PDF printed at
// once in the host, so a printout's PDF never travels to the page and back.
// A rejection reaches the caller unchanged as an InvokeError.

import { invoke, invokeBytes, InvokeError } from '../platform/invoke';
import type { PrintReply } from '../platform/printer';

/** The data text handed to the host; an empty or missing one is "{}". */
export function dataText(data: string | null | undefined): string {
  return data ? data : '{}';
}

/** Compiles to a PDF; the host answers its bytes as they are. */
export function compileTypstPdf(source: string, data?: string | null): Promise<Uint8Array> {
  return invokeBytes('compile_typst', { source, data: dataText(data) });
}

/**
 * Compiles to SVG: one standalone document per page, joined by "\n". A
 * `preview` names a live preview of the page: the host stops that preview's
 * compilation still running (which then rejects with `PREVIEW_REPLACED`), so
 * previews sent as the user types never pile up engines.
 */
export async function compileTypstSvg(source: string, data?: string | null, preview?: string): Promise<string> {
  const reply = await invoke<unknown>('compile_typst_svg', preview === undefined ? { source, data: dataText(data) } : { source, data: dataText(data), preview });
  if (typeof reply !== 'string') throw new InvokeError('compile_typst_svg did not answer a text');
  return reply;
}

/** The rejection of a preview that a newer one of the same name replaced. */
export const PREVIEW_REPLACED = 'Typst compilation failed:\n[SourceDiagnostic { severity: Error, span: detached, message: "the preview was replaced by a newer one", trace: [], hints: [] }]';

/** What the printer is told besides the PDF: as `print_pdf_data`'s payload without its data. */
export interface PrintTarget {
  printerName?: string;
  settings: string;
}

/** Compiles to a PDF and prints it in the host; answers the printer service's reply. */
export function printTypst(source: string, data: string | null | undefined, payload: PrintTarget): Promise<PrintReply> {
  return invoke<PrintReply>('print_typst', { source, data: dataText(data), payload: { ...payload } });
}
