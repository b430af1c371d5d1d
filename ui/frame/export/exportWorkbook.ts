// Rows of a list written to an .xlsx workbook with one sheet, "sheet1".
import { writeFile } from '../../platform/fs';
import { join } from '../../platform/path';
import { spreadsheetLibrary } from './spreadsheetLibrary';

export type ExportRow = Record<string, unknown>;

/** Keeps only A–Z, a–z, 0–9, "_" and "-" (typing item list.2025 gives itemlist2025). */
export const cleanFileName = (text: string): string => text.replace(/[^A-Za-z0-9_-]/g, '');

/** The field names of the rows, in the order in which they first occur. */
export function exportHeader(rows: ExportRow[]): string[] {
  const seen = new Set<string>();
  for (const row of rows) for (const key of Object.keys(row)) seen.add(key);
  return [...seen];
}

// Numbers stay numbers, texts texts; a missing or null value leaves its cell empty.
function cellValue(value: unknown): unknown {
  if (value === undefined || value === null) return null;
  if (typeof value === 'object' && !(value instanceof Date)) return JSON.stringify(value);
  return value;
}

export async function workbookBytes(rows: ExportRow[]): Promise<Uint8Array> {
  const XLSX = await spreadsheetLibrary();
  const header = exportHeader(rows);
  const cleaned = rows.map((row) => Object.fromEntries(header.map((key) => [key, cellValue(row[key])])));
  const sheet = XLSX.utils.json_to_sheet(cleaned, { header });
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, sheet, 'sheet1');
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
}

/**
 * Writes the workbook into the folder, or hands it to the web view as a
 * download when no folder is given. Answers the written path, or null for a
 * download. A failed write rejects with the file service's message.
 */
export async function exportWorkbook(rows: ExportRow[], folder: string, fileName: string): Promise<string | null> {
  const bytes = await workbookBytes(rows);
  const name = `${fileName}.xlsx`;
  if (folder.trim() === '') {
    const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
    return null;
  }
  const path = await join(folder, name);
  await writeFile(path, bytes);
  return path;
}
