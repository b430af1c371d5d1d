// Formula cells saved without a result (as some writers leave them, expecting
// a spreadsheet program to work them out on opening). The spreadsheet
// library drops such a cell as if it were empty, or reads it as 0, so the
// first sheet's own XML is searched for them before its cells are trusted.

/** The cells named by address ("O2"); null stands for a cell written without one. */
export type CellAddress = string | null;

/** The raw text of an archive entry, or null when the archive has none by that name. */
export type EntryText = (path: string) => string | null;

const SHEET_ENTRY = /^xl\/worksheets\/[^/]+\.xml$/;

const attribute = (tag: string, name: string): string | null => new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1] ?? null;

/** The part that holds the workbook's first sheet, as the workbook and its relationships name it. */
export function firstSheetPath(text: EntryText, entries: readonly string[]): string | null {
  const workbook = text('xl/workbook.xml');
  const rels = text('xl/_rels/workbook.xml.rels');
  const sheet = workbook ? /<(?:\w+:)?sheet\s[^>]*>/.exec(workbook)?.[0] : undefined;
  const id = sheet ? /\s[\w.-]+:id="([^"]*)"/.exec(sheet)?.[1] : undefined;
  if (id !== undefined && rels) {
    for (const relation of rels.match(/<(?:\w+:)?Relationship\s[^>]*>/g) ?? []) {
      if (attribute(relation, 'Id') !== id) continue;
      const target = attribute(relation, 'Target');
      if (target) return target.startsWith('/') ? target.slice(1) : `xl/${target}`;
    }
  }
  // A workbook whose first sheet cannot be told: its only sheet, if it has one.
  const sheets = entries.filter((path) => SHEET_ENTRY.test(path));
  return sheets.length === 1 ? sheets[0] : null;
}

const CELL = /<(?:\w+:)?c\b([^>]*?)(?:\/>|>([\s\S]*?)<\/(?:\w+:)?c>)/g;
const FORMULA = /<(?:\w+:)?f[\s>/]/;
const VALUE = /<(?:\w+:)?v>([\s\S]*?)<\/(?:\w+:)?v>/;
const EMPTY_VALUE = /<(?:\w+:)?v\s*\/>|<(?:\w+:)?v><\/(?:\w+:)?v>/;

/** The cells of a sheet's XML that hold a formula and no saved result, in order. */
export function unresolvedFormulaCells(xml: string): CellAddress[] {
  if (!FORMULA.test(xml)) return [];
  const found: CellAddress[] = [];
  for (const match of xml.matchAll(CELL)) {
    const body = match[2];
    if (!body || !FORMULA.test(body)) continue;
    const type = attribute(match[1], 't');
    if (type === 'inlineStr') continue;
    const value = VALUE.exec(body)?.[1];
    if (value !== undefined && value !== '') continue;
    // A text formula whose saved result is the empty text has a result.
    if (type === 'str' && (value !== undefined || EMPTY_VALUE.test(body))) continue;
    found.push(attribute(match[1], 'r'));
  }
  return found;
}
