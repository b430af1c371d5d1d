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

// Windows-1252's characters for the bytes 0x80 to 0x9F, where it differs
// from Latin-1; '' marks the five bytes it leaves undefined. Written out here
// because some engines' decoders read this code page as plain Latin-1.
const HIGH_1252 = [
  '€', '', '‚', 'ƒ', '„', '…', '†', '‡', 'ˆ', '‰', 'Š', '‹', 'Œ', '', 'Ž', '',
  '', '‘', '’', '“', '”', '•', '–', '—', '˜', '™', 'š', '›', 'œ', '', 'ž', 'Ÿ',
];

function decodeWindows1252(bytes: Uint8Array): string {
  const units = new Uint16Array(bytes.length);
  for (let i = 0; i < bytes.length; i++) {
    const byte = bytes[i];
    if (byte < 0x80 || byte >= 0xa0) units[i] = byte;
    else if (HIGH_1252[byte - 0x80]) units[i] = HIGH_1252[byte - 0x80].charCodeAt(0);
    else throw new EncodingRefused(UNKNOWN_ENCODING);
  }
  const parts: string[] = [];
  for (let at = 0; at < units.length; at += 0x8000) parts.push(String.fromCharCode(...units.subarray(at, at + 0x8000)));
  return parts.join('');
}

export function decodeCsv(bytes: Uint8Array): CsvText {
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), warning: null };
  } catch {
    return { text: decodeWindows1252(bytes), warning: LEGACY_ENCODING_READ };
  }
}

const QUOTE = 0x22;
const LF = 0x0a;
const CR = 0x0d;
/** Characters that leave a record blank: separators the reader may take, quotes, and white space. */
const BLANK = /[\s,;|"]/;

/**
 * The records of the text that hold anything, counted up to `stop`: a line
 * break inside quotes continues its record, and a record of nothing but
 * separators, quotes and blanks is blank, as the reader skips it. Lets the
 * import refuse a file with too many rows before the reader builds them.
 */
export function filledCsvRecords(text: string, stop: number): number {
  let count = 0;
  let quoted = false;
  let filled = false;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code === QUOTE) quoted = !quoted;
    else if (!quoted && (code === LF || code === CR)) {
      if (filled && ++count >= stop) return count;
      filled = false;
      if (code === CR && text.charCodeAt(i + 1) === LF) i++;
    } else if (!filled && !BLANK.test(text[i])) filled = true;
  }
  return filled ? count + 1 : count;
}
