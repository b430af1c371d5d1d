// The one operation pages print with: template + the page's record + the
// company profile, compiled to PDF and sent to the printer, both in one call
// to the host (the PDF stays there).
import type { PrintReply } from '../platform/printer';
import { getCompanyProfile } from '../session/companyProfile';
import { compileTypstPdf, printTypst, type PrintTarget } from './compile';
import { printTarget } from './printFile';
import type { PrintOptions } from './printSettings';
import { readTemplate, toDataJson } from './templateStore';

export interface PrintTemplateOptions {
  templateFile?: string;
  data?: Record<string, unknown>;
  printer?: string;
  copies?: number | null;
  print_setting?: PrintOptions;
}

/** The page's record with `company` set after its members (replacing one it carried). */
export function withCompany(data: Record<string, unknown> | undefined, company: unknown): Record<string, unknown> {
  return { ...(data ?? {}), company };
}

export async function printTemplate(options: PrintTemplateOptions = {}): Promise<PrintReply> {
  const templateFile = options.templateFile ?? '';
  if (templateFile === '') throw new Error('No print template file provided.');
  const company = await getCompanyProfile();
  const { content } = await readTemplate(templateFile);
  const document = toDataJson(withCompany(options.data, company));
  const printer = options.printer ?? '';
  let target: PrintTarget;
  try {
    target = printTarget({
      name: printer !== '' ? printer : undefined,
      print_setting: { repeat: options.copies ?? 1, scale: 'noscale', ...(options.print_setting ?? {}) },
    });
  } catch (error) {
    // A template that does not compile is the first thing to report, bad print options the next.
    await compileTypstPdf(content, document);
    throw error;
  }
  const reply = await printTypst(content, document, target);
  if (!reply || reply.success !== true) throw new Error(reply?.message || 'Print failed.');
  return reply;
}
