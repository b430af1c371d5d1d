// The PDFs that the tests' CUPS queue writes (scripts/cups-test-queue.sh sets
// PLATEWISE_CUPS_PDF_OUT): which are there, and the text of the one a test
// printed.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { sleep } from './waitUntil';

/** The queue's output folder; none when the run has no PDF queue. */
export const cupsPdfFolder: string | undefined = process.env.PLATEWISE_CUPS_PDF_OUT;

export function printedPdfNames(): string[] {
  return cupsPdfFolder && existsSync(cupsPdfFolder) ? readdirSync(cupsPdfFolder).filter((f) => f.endsWith('.pdf')) : [];
}

/** Whether the run's queue still stands: runs that share the scheduler may remove it. */
function queueStands(): boolean {
  const queue = process.env.PLATEWISE_CUPS_PRINTER;
  if (!queue) return true;
  try {
    execFileSync('lpstat', ['-p', queue], { stdio: 'ignore', timeout: 3000 });
    return true;
  } catch {
    return false;
  }
}

/**
 * The text of the first PDF that landed after `before` and holds `wanted`.
 * The queue may be shared with other print tests, and cups-pdf writes a file
 * in place, so a file that cannot be read whole yet is tried again. The wait
 * ends well inside a test's time limit, so a lost job fails with this message.
 */
export async function printedPdfText(before: ReadonlySet<string>, wanted: RegExp, timeoutMs = 20000): Promise<string> {
  const end = Date.now() + timeoutMs;
  for (;;) {
    for (const name of printedPdfNames().filter((f) => !before.has(f))) {
      try {
        const printed = execFileSync('pdftotext', ['-layout', path.join(cupsPdfFolder as string, name), '-'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
        if (wanted.test(printed)) return printed;
      } catch {
        // not written whole yet
      }
    }
    if (Date.now() > end) {
      const gone = queueStands() ? '' : `; the queue ${process.env.PLATEWISE_CUPS_PRINTER} no longer answers (a test run sharing the scheduler may have removed it)`;
      throw new Error(`no printed PDF holding ${wanted} within ${timeoutMs} ms${gone}`);
    }
    await sleep(250);
  }
}
