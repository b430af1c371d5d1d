// The text of a caught failure, for messages and logs, and the message a
// report or list shows in place of its rows when they could not be read (so
// a failure never looks like an empty period).
export const REPORT_UNREADABLE = 'The report could not be read.';

export function errorText(e: unknown): string {
  if (e instanceof Error) return e.message;
  if (typeof e === 'string') return e;
  try {
    return JSON.stringify(e) ?? String(e);
  } catch {
    return String(e);
  }
}
