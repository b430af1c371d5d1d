// A template from the print folder compiled to the SVG of its pages.
import { compileTypstSvg } from './compile';
import { readTemplate, toDataJson } from './templateStore';

export async function renderTemplateSvg({ templateFile, data }: { templateFile?: string; data?: unknown }): Promise<string> {
  if (!templateFile) throw new Error('No template file provided.');
  const { content } = await readTemplate(templateFile);
  return compileTypstSvg(content, toDataJson(data));
}
