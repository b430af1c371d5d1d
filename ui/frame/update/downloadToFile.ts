// Downloads an address into a file through the host's HTTP client. The whole
// body is held until it has arrived, then written in one piece (the file
// service writes through a temporary file), so a download that fails for any
// reason leaves an earlier file of that name as it was.
import { writeFile } from '../../platform/fs';
import { discardBody, isSuccess, joinPieces, readBody, responseHeader, sendGet } from '../../platform/http';
import { formatBytes } from './formatBytes';

export interface DownloadProgress {
  /** Whole number from 0 to 100. */
  percent: number;
  downloaded: number;
  /** The size the server announced; 0 when it announced none. */
  total: number;
  /** True only in the last report. */
  done: boolean;
}

export type DownloadResult = { success: true; path: string } | { success: false; error: string };

export const DOWNLOAD_FAILED = 'Download failed';

/** The page holds a whole download before writing it; an installer is far below this. */
export const MAX_INSTALLER_BYTES = 512 * 1024 * 1024;
/** An installer's signature is a few dozen bytes. */
export const MAX_SIGNATURE_BYTES = 4096;

export const tooLargeText = (limit: number): string => `The download is larger than ${formatBytes(limit)}.`;

/** The announced size: the header as a whole number, 0 when missing or not a number. */
export function announcedLength(header: string | null): number {
  if (header === null || !/^\s*\d+\s*$/.test(header)) return 0;
  const n = Number(header);
  return Number.isSafeInteger(n) ? n : 0;
}

/** downloaded / total as a whole per cent, kept within 0 to 100; 0 without a total. */
export function percentOf(downloaded: number, total: number): number {
  if (!(total > 0)) return 0;
  return Math.min(100, Math.max(0, Math.round((downloaded / total) * 100)));
}

/** A failure whose message is shown as it is. */
class StatusFailure extends Error {}

/**
 * Downloads `url` into `path`. The body is held whole before it is written,
 * so it is bounded: by its announced size when there is one, and never past
 * `limit`; a server announcing more is refused before the body is read.
 */
export async function downloadToFile(url: string, path: string, onProgress: (p: DownloadProgress) => void, limit = MAX_INSTALLER_BYTES): Promise<DownloadResult> {
  try {
    const head = await sendGet(url);
    if (!isSuccess(head.status)) {
      await discardBody(head);
      throw new StatusFailure(`HTTP ${head.status}: ${head.statusText}`);
    }
    const total = announcedLength(responseHeader(head, 'content-length'));
    if (total > limit) {
      await discardBody(head);
      throw new StatusFailure(tooLargeText(limit));
    }
    const pieces: Uint8Array[] = [];
    let downloaded = 0;
    await readBody(head, (piece) => {
      pieces.push(piece);
      downloaded += piece.length;
      // A body longer than announced is not the file the server meant.
      if (total > 0 && downloaded > total) throw new Error('the body is longer than announced');
      if (downloaded > limit) throw new StatusFailure(tooLargeText(limit));
      onProgress({ percent: percentOf(downloaded, total), downloaded, total, done: false });
    });
    if (total > 0 && downloaded !== total) throw new Error('the body is shorter than announced');
    await writeFile(path, joinPieces(pieces));
    onProgress({ percent: 100, downloaded: total, total, done: true });
    return { success: true, path };
  } catch (error) {
    return { success: false, error: error instanceof StatusFailure ? error.message : DOWNLOAD_FAILED };
  }
}
