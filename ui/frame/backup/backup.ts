// A backup is a copy of the signed-in company's database file, in the folder
// "backup" under a chosen location, named for the company and the local
// minute it was taken (C7_2026_03_04_09_05.db).
//
// The host takes the copy: SQLite's online backup reads one committed state
// of the file however other programs write it meanwhile, checks the copy
// whole and only then puts it under the backup's name, so a reported backup
// is always whole and a failed one leaves nothing behind. It runs as one job
// of the write queue, so it holds every write of the interface made before
// it and none made after.
import { cleanCompanyId, connectionString } from '../../db';
import { writeQueue } from '../../db/writeQueue';
import { mkdir } from '../../platform/fs';
import { join } from '../../platform/path';
import { sqlBackup } from '../../platform/sql';
import { currentCompanyId } from '../../session/storage';

export const NO_COMPANY = 'No company selected';
export const BACKUP_FAILED = 'Backup failed';

const two = (n: number) => String(n).padStart(2, '0');

/** Company id, year, month, day, hour and minute in local time, joined by "_", with ".db". */
export function backupFileName(companyId: string, at: Date): string {
  return `${companyId}_${at.getFullYear()}_${two(at.getMonth() + 1)}_${two(at.getDate())}_${two(at.getHours())}_${two(at.getMinutes())}.db`;
}

/** Takes the backup and answers its path; throws with the message to show. */
export async function backUpCompany(location: string, now: Date = new Date()): Promise<string> {
  const company: unknown = currentCompanyId();
  const id = typeof company === 'string' ? cleanCompanyId(company) : '';
  if (id === '') throw new Error(NO_COMPANY);
  const name = backupFileName(id, now);
  const folder = await join(location, 'backup');
  const target = await join(folder, name);
  await mkdir(folder, { recursive: true });
  return writeQueue.run(() => sqlBackup(connectionString(id), target));
}

export function backupErrorText(error: unknown): string {
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return message === '' ? BACKUP_FAILED : message;
}
