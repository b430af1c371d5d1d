// The two document commands: a Typst template and its data document turned
// into a PDF (for printing and export) or the SVG of every page (previews).
// A rejection reaches the caller unchanged as an InvokeError.

import { invoke, InvokeError } from '../platform/invoke';

/** The data text handed to the host; an empty or missing one is "{}". */
export function dataText(data: string | null | undefined): string {
  return data ? data : '{}';
}

/** Compiles to a PDF; the host answers its bytes as an array of numbers. */
export async function compileTypstPdf(source: string, data?: string | null): Promise<Uint8Array> {
  const reply = await invoke<unknown>('compile_typst', { source, data: dataText(data) });
  if (!Array.isArray(reply)) throw new InvokeError('compile_typst did not answer the bytes of a PDF');
  return Uint8Array.from(reply as number[]);
}

/** Compiles to SVG: one standalone document per page, joined by "\n". */
export async function compileTypstSvg(source: string, data?: string | null): Promise<string> {
  const reply = await invoke<unknown>('compile_typst_svg', { source, data: dataText(data) });
  if (typeof reply !== 'string') throw new InvokeError('compile_typst_svg did not answer a text');
  return reply;
}
