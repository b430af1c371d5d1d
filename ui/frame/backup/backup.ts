// A backup is a copy of the signed-in company's database file, in the folder
// "backup" under a chosen location, named for the company and the local
// minute it was taken (C7_2026_03_04_09_05.db).
//
// The copy is a consistent snapshot: the checkpoint that moves every
// committed change out of the write-ahead log into the file, and the copy of
// the file, run as one job of the write queue, so no write of the interface
// lands between them. A checkpoint that could not finish (another connection
// still reading an older state) stops the backup instead of copying a stale
// file. The file service writes the copy under a temporary name and renames
// it over the backup's name, so a failed copy leaves no half file behind.
import { cleanCompanyId, openCompanyDb } from '../../db';
import { writeQueue } from '../../db/writeQueue';
import { copyFile, mkdir } from '../../platform/fs';
import { appConfigDir, join } from '../../platform/path';
import { currentCompanyId } from '../../session/storage';

export const NO_COMPANY = 'No company selected';
export const BACKUP_FAILED = 'Backup failed';
export const CHECKPOINT_BUSY = 'The database is in use by another program, so no backup was taken; try again in a moment';

const two = (n: number) => String(n).padStart(2, '0');

/** Company id, year, month, day, hour and minute in local time, joined by "_", with ".db". */
export function backupFileName(companyId: string, at: Date): string {
  return `${companyId}_${at.getFullYear()}_${two(at.getMonth() + 1)}_${two(at.getDate())}_${two(at.getHours())}_${two(at.getMinutes())}.db`;
}

/** The checkpoint's answer row (busy, log, checkpointed): busy when its first column is 1. */
export function checkpointWasBusy(rows: readonly Record<string, unknown>[]): boolean {
  const first = rows[0] ? Object.values(rows[0])[0] : undefined;
  return first === 1;
}

/** Takes the backup and answers its path; throws with the message to show. */
export async function backUpCompany(location: string, now: Date = new Date()): Promise<string> {
  const company: unknown = currentCompanyId();
  const id = typeof company === 'string' ? cleanCompanyId(company) : '';
  if (id === '') throw new Error(NO_COMPANY);
  const databaseFile = await join(await appConfigDir(), `${id}.db`);
  const name = backupFileName(id, now);
  const folder = await join(location, 'backup');
  const target = await join(folder, name);
  await mkdir(folder, { recursive: true });
  await writeQueue.run(async () => {
    const db = await openCompanyDb();
    if (db) {
      const answer = await db.select('PRAGMA wal_checkpoint(TRUNCATE)');
      if (checkpointWasBusy(answer)) throw new Error(CHECKPOINT_BUSY);
    }
    await copyFile(databaseFile, target);
  });
  return target;
}

export function backupErrorText(error: unknown): string {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return message === '' ? BACKUP_FAILED : message;
}
