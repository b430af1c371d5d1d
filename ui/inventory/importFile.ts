// Reading an import file and checking it whole before anything is written.
// The workbook is read by the spreadsheet library (loaded only when a file is
// read); cells arrive as the text the sheet shows, a .csv's as written.
//
// Row records are maps from column name to cell text, so a heading such as
// "__proto__" or "constructor" is only an unknown column; the checks read
// the type's own columns and nothing else.
import { ADDON_KIND, IMPORT_SPECS, OPTIONAL_FOR_ADDONS, isImportType, type ColumnCheck, type ImportType } from './importSpecs';
import { spreadsheetLibrary } from '../frame/export/spreadsheetLibrary';
import { EncodingRefused, decodeCsv, filledCsvRecords } from './csvText';
import { firstSheetPath, unresolvedFormulaCells } from './sheetFormulas';
import { ArchiveRefused, checkedArchive } from './workbookArchive';

export const IMPORT_EXTENSIONS = ['.xls', '.csv', '.xlsx'] as const;
/** Files above this are refused before they are read. */
export const MAX_IMPORT_BYTES = 10 * 1024 * 1024;
/** The most data rows one file may bring. */
export const MAX_IMPORT_ROWS = 20_000;

export const READ_FAILED = 'Could not read the file. It may be corrupted or password-protected.';
export const TOO_LARGE = 'The file is larger than 10 MB.';
export const TOO_MANY_ROWS = 'The file has more than 20,000 data rows.';
export const FORMULA_WITHOUT_ADDRESS = 'The sheet holds a formula with no saved result. Open the file in a spreadsheet program, save it, and import it again.';
export { UNPACKS_TOO_LARGE } from './workbookArchive';
export { LEGACY_ENCODING_READ, UNKNOWN_ENCODING } from './csvText';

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

export interface UnresolvedCell {
  rowNumber: number;
  column: string;
  /** The cell's address in the sheet ("O2"). */
  cell: string;
}

export interface Sheet {
  readonly headers: string[];
  readonly rows: SheetRow[];
  /** Formula cells saved without a result, which the row records hold as empty. */
  readonly unresolved: readonly UnresolvedCell[];
  /** What the import's result should say about how the file was read. */
  readonly warnings: readonly string[];
}

export const cellOf = (row: SheetRow, column: string): string => row.values.get(column) ?? '';

/** The extension from the last full stop, lower-cased; '' when there is none. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot).toLowerCase();
}

export const isImportExtension = (name: string): boolean => (IMPORT_EXTENSIONS as readonly string[]).includes(extensionOf(name));

/** A file refused for a reason its message tells the user. */
class Refused extends Error {}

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
}

type Library = Awaited<ReturnType<typeof spreadsheetLibrary>>;
type WorkBook = ReturnType<Library['read']>;
/** The raw entries the library keeps of a zipped workbook when asked to. */
type BookFiles = { files?: Record<string, { content?: ArrayLike<number> } | undefined> };

interface ReadBook {
  book: WorkBook;
  warnings: string[];
  /** Addresses of the first sheet's formula cells without a result. */
  unresolved: string[];
}

function readBook(XLSX: Library, bytes: Uint8Array, extension: string): ReadBook {
  if (extension === '.csv') {
    const { text, warning } = decodeCsv(bytes);
    // The header and one row past the limit are enough to refuse.
    if (filledCsvRecords(text, MAX_IMPORT_ROWS + 2) > MAX_IMPORT_ROWS + 1) throw new Refused(TOO_MANY_ROWS);
    return { book: XLSX.read(text, { type: 'string', raw: true }), warnings: warning ? [warning] : [], unresolved: [] };
  }
  if (!startsWith(bytes, ZIP)) return { book: XLSX.read(bytes, { type: 'array' }), warnings: [], unresolved: [] };
  const book = XLSX.read(checkedArchive(bytes), { type: 'array', bookFiles: true });
  const files = (book as unknown as BookFiles).files ?? {};
  const text = (path: string): string | null => {
    const content = files[path]?.content;
    return content ? new TextDecoder('utf-8').decode(content instanceof Uint8Array ? content : Uint8Array.from(content)) : null;
  };
  const path = firstSheetPath(text, Object.keys(files));
  const xml = path ? text(path) : null;
  // A sheet cut short (an entry that held more than it declared) is no sheet to trust.
  if (xml !== null && !/<\/(?:\w+:)?worksheet>\s*$/.test(xml.slice(-256))) throw new Error('the first sheet is cut short');
  const cells = xml ? unresolvedFormulaCells(xml) : [];
  // Without its address a cell cannot be told to the user, nor left out.
  if (cells.includes(null)) throw new Refused(FORMULA_WITHOUT_ADDRESS);
  return { book, warnings: [], unresolved: cells as string[] };
}

/**
 * The first sheet of the file: the first non-blank row gives the column
 * names (trimmed, empty ones dropped), every later non-blank row a record.
 * Rows are found from the cells the sheet holds, never from the range it
 * declares. No sheet, or an empty one, gives no headers and no rows. Raises
 * when the file is not what its extension says or cannot be parsed; raises
 * with the reason to show when it unpacks past the bound, holds more than
 * `MAX_IMPORT_ROWS` data rows, or is text in an unknown encoding.
 */
export async function readFirstSheet(file: ImportFile): Promise<Sheet> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const extension = extensionOf(file.name);
  if (!looksLikeItsKind(bytes, extension)) throw new Error(`not a ${extension} file`);
  const XLSX = await spreadsheetLibrary();
  const { book, warnings, unresolved } = readBook(XLSX, bytes, extension);
  const first = book.SheetNames[0];
  const sheet = first === undefined ? undefined : book.Sheets[first];
  const empty: Sheet = { headers: [], rows: [], unresolved: [], warnings };
  if (!sheet) return empty;

  // Row index → column index → text, for the cells present and not blank.
  const grid = new Map<number, Map<number, string>>();
  const at = (r: number) => grid.get(r) ?? grid.set(r, new Map()).get(r)!;
  for (const key of Object.keys(sheet)) {
    if (key.startsWith('!')) continue;
    const text = cellText(sheet[key] as Cell).trim();
    if (text === '') continue;
    const { r, c } = XLSX.utils.decode_cell(key);
    at(r).set(c, text);
  }
  const missing = new Map<number, Map<number, string>>();
  for (const address of unresolved) {
    const { r, c } = XLSX.utils.decode_cell(address);
    at(r).set(c, '');
    (missing.get(r) ?? missing.set(r, new Map()).get(r)!).set(c, address);
  }
  const order = [...grid.keys()].sort((a, b) => a - b);
  if (order.length === 0) return empty;
  if (order.length - 1 > MAX_IMPORT_ROWS) throw new Refused(TOO_MANY_ROWS);

  const [headerRow, ...dataRows] = order;
  // Each name once, from its first column.
  const columns = new Map<string, number>();
  for (const [c, name] of [...at(headerRow)].sort((a, b) => a[0] - b[0])) if (name !== '' && !columns.has(name)) columns.set(name, c);
  const rows: SheetRow[] = [];
  const unresolvedCells: UnresolvedCell[] = [];
  for (const r of dataRows) {
    const rowNumber = rows.length + 2;
    const cells = at(r);
    const values = new Map<string, string>();
    for (const [name, c] of columns) {
      values.set(name, cells.get(c) ?? '');
      const address = missing.get(r)?.get(c);
      if (address) unresolvedCells.push({ rowNumber, column: name, cell: address });
    }
    rows.push({ rowNumber, values });
  }
  return { headers: [...columns.keys()], rows, unresolved: unresolvedCells, warnings };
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
    if (error instanceof Refused || error instanceof ArchiveRefused || error instanceof EncodingRefused) return refuse(error.message);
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
  result.warnings.push(...sheet.warnings);
  const unresolved = new Map(sheet.unresolved.map((u) => [`${u.rowNumber}|${u.column}`, u.cell]));
  for (const column of defined) {
    for (const row of sheet.rows) {
      const where = `Row ${row.rowNumber}: ${column.name}`;
      const formula = unresolved.get(`${row.rowNumber}|${column.name}`);
      if (formula) {
        result.errors.push(`${where} - cell ${formula} holds a formula with no saved result`);
        continue;
      }
      const cell = cellOf(row, column.name);
      if (cell === '') {
        const addonMayLeaveIt = OPTIONAL_FOR_ADDONS.has(column.name) && cellOf(row, 'item_type') === ADDON_KIND;
        if (column.required && !addonMayLeaveIt) result.errors.push(`${where} is required.`);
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
