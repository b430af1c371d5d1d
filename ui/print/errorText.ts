// How a failure reads in the print dialogs: a host rejection as its text, a
// thrown error as "Error: " and its message.
import { InvokeError } from '../platform/invoke';

export function errorText(error: unknown): string {
  if (error instanceof InvokeError) return error.message;
  if (error instanceof Error) return `Error: ${error.message}`;
  return String(error);
}
