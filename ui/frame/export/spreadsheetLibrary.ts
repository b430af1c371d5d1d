// The spreadsheet reader and writer. It is a large part of the interface's
// script, so it is fetched the first time a page exports or imports a
// workbook, never at start-up: reach it only through here.
export type SpreadsheetLibrary = typeof import('@e965/xlsx');

export function spreadsheetLibrary(): Promise<SpreadsheetLibrary> {
  return import('@e965/xlsx');
}
