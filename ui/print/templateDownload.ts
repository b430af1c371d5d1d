// Fetches a print template by name from the maker's template storage into
// the print folder. The typed name must be a plain file name (it becomes a
// file in the print folder and a segment of the address, percent-encoded),
// and a downloaded template replaces nothing unless it is UTF-8 text that
// compiles with its sample data.
import { BodyTooLarge, isSuccess, discardBody, readWholeBody, sendGet } from '../platform/http';
import { StorageKeys } from '../session/storage';
import { compileTypstPdf } from './compile';
import { errorText } from './errorText';
import { checkTemplateName, readTemplateData, saveTemplate } from './templateStore';

export const NOT_UTF8 = 'The downloaded template is not UTF-8 text, so it was not saved';
/** A template is a page of text; anything near this is not one. */
export const MAX_TEMPLATE_BYTES = 1024 * 1024;
export const TEMPLATE_TOO_LARGE = 'The downloaded template is larger than 1 MB, so it was not saved';
export const DOES_NOT_COMPILE = 'The downloaded template does not compile, so it was not saved:';

/** The trimmed name with ".typ" appended unless it already ends so (exact case). */
export function templateFileName(typed: string): string {
  const name = typed.trim();
  return name.endsWith('.typ') ? name : `${name}.typ`;
}

export function templateAddress(fileName: string, folder: string = StorageKeys.PRINT_DOWNLOAD_URL): string {
  return `${folder}/${encodeURIComponent(fileName)}`;
}

/** Downloads the template and saves it into the print folder; answers its file name. */
export async function downloadTemplate(typed: string, folder: string = StorageKeys.PRINT_DOWNLOAD_URL): Promise<string> {
  const fileName = checkTemplateName(templateFileName(typed));
  const url = templateAddress(fileName, folder);
  console.log({ url });
  const head = await sendGet(url);
  if (!isSuccess(head.status)) {
    await discardBody(head);
    throw new Error(`HTTP ${head.status}: ${head.statusText}`);
  }
  let bytes: Uint8Array;
  try {
    bytes = await readWholeBody(head, MAX_TEMPLATE_BYTES);
  } catch (e) {
    throw e instanceof BodyTooLarge ? new Error(TEMPLATE_TOO_LARGE) : e;
  }
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error(NOT_UTF8);
  }
  try {
    await compileTypstPdf(text, await readTemplateData(fileName));
  } catch (e) {
    throw new Error(`${DOES_NOT_COMPILE}\n${errorText(e)}`);
  }
  await saveTemplate(fileName, text);
  return fileName;
}
