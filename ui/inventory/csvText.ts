// The text of a .csv. Spreadsheet programs save a .csv as UTF-8 or in the
// computer's legacy code page, which for the languages written in Latin
// letters is Windows-1252 (a superset of Latin-1's printable characters).
// Bytes that are valid UTF-8 are read as UTF-8; any others as Windows-1252,
// and the import says so, since the names it stores are read that way.

export const LEGACY_ENCODING_READ = 'The file is not UTF-8 text; it was read as Windows-1252 (Latin-1).';
export const UNKNOWN_ENCODING = 'The file is neither UTF-8 nor Windows-1252 text. Save it as CSV UTF-8 and import it again.';

export class EncodingRefused extends Error {}

export interface CsvText {
  text: string;
  /** A note for the import's result when the text was not UTF-8. */
  warning: string | null;
}

// The five bytes Windows-1252 leaves undefined decode to these control characters.
const UNDEFINED_IN_1252 = /[\u0081\u008d\u008f\u0090\u009d]/;

export function decodeCsv(bytes: Uint8Array): CsvText {
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), warning: null };
  } catch {
    const text = new TextDecoder('windows-1252').decode(bytes);
    if (UNDEFINED_IN_1252.test(text)) throw new EncodingRefused(UNKNOWN_ENCODING);
    return { text, warning: LEGACY_ENCODING_READ };
  }
}
