// Reading an import file and checking it whole before anything is written.
// The workbook is read by the spreadsheet library (loaded only when a file is
// read); cells arrive as the text the sheet shows, a .csv's as written.
//
// Row records are maps from column name to cell text, so a heading such as
// "__proto__" or "constructor" is only an unknown column; the checks read
// the type's own columns and nothing else.
import { IMPORT_SPECS, isImportType, type ColumnCheck, type ImportType } from './importSpecs';
import { spreadsheetLibrary } from '../frame/export/spreadsheetLibrary';

export const IMPORT_EXTENSIONS = ['.xls', '.csv', '.xlsx'] as const;
/** Files above this are refused before they are read. */
export const MAX_IMPORT_BYTES = 10 * 1024 * 1024;
/** The most data rows one file may bring. */
export const MAX_IMPORT_ROWS = 20_000;

export const READ_FAILED = 'Could not read the file. It may be corrupted or password-protected.';
export const TOO_LARGE = 'The file is larger than 10 MB.';
export const TOO_MANY_ROWS = 'The file has more than 20,000 data rows.';

/** What the import needs of a chosen file (a browser File has all of it). */
export interface ImportFile {
  readonly name: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

export interface SheetRow {
  /** The row's place among the kept data rows plus 2: the first data row is 2. */
  readonly rowNumber: number;
  readonly values: ReadonlyMap<string, string>;
}

export interface Sheet {
  readonly headers: string[];
  readonly rows: SheetRow[];
  /** Formula cells saved without a result, by row number and column name. */
  readonly unresolved: readonly { rowNumber: number; column: string }[];
}

export const cellOf = (row: SheetRow, column: string): string => row.values.get(column) ?? '';

/** The extension from the last full stop, lower-cased; '' when there is none. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot).toLowerCase();
}

export const isImportExtension = (name: string): boolean => (IMPORT_EXTENSIONS as readonly string[]).includes(extensionOf(name));

class TooManyRows extends Error {}

const ZIP = [0x50, 0x4b, 0x03, 0x04];
const COMPOUND_FILE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const startsWith = (bytes: Uint8Array, sig: readonly number[]) => sig.every((b, i) => bytes[i] === b);

/**
 * The library reads almost any bytes as some sheet (an image as a one-cell
 * text sheet), so the container is checked first: a workbook is a zip or a
 * compound file, and a .csv is text.
 */
function looksLikeItsKind(bytes: Uint8Array, extension: string): boolean {
  if (extension === '.xlsx') return startsWith(bytes, ZIP);
  if (extension === '.xls') return startsWith(bytes, COMPOUND_FILE) || startsWith(bytes, ZIP);
  return !bytes.includes(0);
}

interface Cell {
  v?: unknown;
  w?: string;
  f?: string;
}

/**
 * The first sheet of the file: the first non-blank row gives the column
 * names (trimmed, empty ones dropped), every later non-blank row a record.
 * No sheet, or an empty one, gives no headers and no rows. Raises when the
 * file is not what its extension says, cannot be parsed, or holds more than
 * `MAX_IMPORT_ROWS` data rows.
 */
export async function readFirstSheet(file: ImportFile): Promise<Sheet> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const extension = extensionOf(file.name);
  if (!looksLikeItsKind(bytes, extension)) throw new Error(`not a ${extension} file`);
  const XLSX = await spreadsheetLibrary();
  // One row beyond the header and the limit is enough to know the limit is passed.
  const sheetRows = MAX_IMPORT_ROWS + 2;
  const book =
    extension === '.csv'
      ? XLSX.read(new TextDecoder('utf-8').decode(bytes), { type: 'string', raw: true, sheetRows })
      : XLSX.read(bytes, { type: 'array', cellFormula: true, sheetRows });
  const first = book.SheetNames[0];
  const sheet = first === undefined ? undefined : book.Sheets[first];
  if (!sheet || !sheet['!ref']) return { headers: [], rows: [], unresolved: [] };
  const range = XLSX.utils.decode_range(sheet['!ref']);
  const full = sheet['!fullref'] ? XLSX.utils.decode_range(sheet['!fullref']) : range;
  if (full.e.r > range.e.r) throw new TooManyRows();

  let names: string[] | null = null;
  const rows: SheetRow[] = [];
  const unresolved: { rowNumber: number; column: string }[] = [];
  for (let r = range.s.r; r <= range.e.r; r++) {
    const texts: string[] = [];
    const missing: number[] = [];
    for (let c = range.s.c; c <= range.e.c; c++) {
      const cell = sheet[XLSX.utils.encode_cell({ r, c })] as Cell | undefined;
      if (cell?.f !== undefined && (cell.v === undefined || cell.v === null)) missing.push(c - range.s.c);
      texts.push(cellText(cell).trim());
    }
    if (missing.length === 0 && texts.every((t) => t === '')) continue;
    if (names === null) {
      names = texts;
      continue;
    }
    const rowNumber = rows.length + 2;
    const values = new Map<string, string>();
    names.forEach((name, i) => {
      if (name !== '' && !values.has(name)) values.set(name, texts[i] ?? '');
    });
    for (const i of missing) if (names[i]) unresolved.push({ rowNumber, column: names[i] });
    rows.push({ rowNumber, values });
    if (rows.length > MAX_IMPORT_ROWS) throw new TooManyRows();
  }
  return { headers: (names ?? []).filter((n) => n !== ''), rows, unresolved };
}

function cellText(cell: Cell | undefined): string {
  if (!cell) return '';
  if (typeof cell.w === 'string') return cell.w;
  return cell.v === undefined || cell.v === null ? '' : String(cell.v);
}

export interface FileCheck {
  valid: boolean;
  errors: string[];
  warnings: string[];
  headers: string[];
  rowCount: number;
  /** The rows read, for the import that follows a valid check. */
  sheet: Sheet | null;
}

const NUMBER = /^-?\d+(\.\d+)?$/;

/** '' when the cell passes, else the check's message. */
function failedCheck(cell: string, check: ColumnCheck): string {
  if (check.kind === 'number') return NUMBER.test(cell.replace(/,/g, '')) ? '' : 'must be a number';
  const value = check.normalise ? cell.trim().toUpperCase() : cell;
  return check.values.includes(value) ? '' : `must be one of: ${check.values.join(', ')}`;
}

/** Checks the whole file: its kind, that it reads, its columns, and every cell that has a check. */
export async function validateImportFile(file: ImportFile | null | undefined, type: string): Promise<FileCheck> {
  const result: FileCheck = { valid: false, errors: [], warnings: [], headers: [], rowCount: 0, sheet: null };
  const refuse = (message: string): FileCheck => ({ ...result, errors: [message] });
  if (!file) return refuse('No file selected.');
  if (!isImportExtension(file.name)) return refuse(`Unsupported file type. Use ${IMPORT_EXTENSIONS.join(', ')}.`);
  if (!isImportType(type)) return refuse('Select a valid import type.');
  if (file.size > MAX_IMPORT_BYTES) return refuse(TOO_LARGE);

  let sheet: Sheet;
  try {
    sheet = await readFirstSheet(file);
  } catch (error) {
    if (error instanceof TooManyRows) return refuse(TOO_MANY_ROWS);
    console.error('Failed to read import file:', error);
    return refuse(READ_FAILED);
  }
  result.headers = sheet.headers;
  result.rowCount = sheet.rows.length;
  if (sheet.headers.length === 0) return refuse('The file has no header row.');
  if (sheet.rows.length === 0) return refuse('The file has no data rows.');

  const columns = IMPORT_SPECS[type as ImportType];
  const present = new Set(sheet.headers);
  for (const column of columns) if (column.required && !present.has(column.name)) result.errors.push(`Missing required column: ${column.name}`);
  for (const header of sheet.headers) if (!columns.some((c) => c.name === header)) result.warnings.push(`Unknown column ignored: ${header}`);

  const defined = columns.filter((c) => present.has(c.name));
  const unresolved = new Set(sheet.unresolved.map((u) => `${u.rowNumber}|${u.column}`));
  for (const column of defined) {
    for (const row of sheet.rows) {
      const where = `Row ${row.rowNumber}: ${column.name}`;
      if (unresolved.has(`${row.rowNumber}|${column.name}`)) {
        result.errors.push(`${where} - formula has no stored result`);
        continue;
      }
      const cell = cellOf(row, column.name);
      if (cell === '') {
        if (column.required) result.errors.push(`${where} is required.`);
        continue;
      }
      const failed = column.check ? failedCheck(cell, column.check) : '';
      if (failed) result.errors.push(`${where} - ${failed}`);
    }
  }
  result.valid = result.errors.length === 0;
  if (result.valid) result.sheet = sheet;
  return result;
}
