import { describe, expect, it } from 'vitest';
import { backupErrorText, backupFileName } from './backup';

describe('backup', () => {
  it.each([
    [new Date(2026, 2, 4, 9, 5), 'C7_2026_03_04_09_05.db'],
    [new Date(2025, 11, 31, 23, 59, 59), 'C7_2025_12_31_23_59.db'],
    [new Date(2026, 0, 1, 0, 0), 'C7_2026_01_01_00_00.db'],
  ])('names a backup taken at %s %s', (at, name) => expect(backupFileName('C7', at)).toBe(name));

  it.each([
    [new Error('No company selected'), 'No company selected'],
    [new Error(''), 'Backup failed'],
    [undefined, 'Backup failed'],
    ['failed to create the folder /x/backup: Not a directory', 'failed to create the folder /x/backup: Not a directory'],
  ])('shows the failure %j as %j', (error, text) => expect(backupErrorText(error)).toBe(text));
});
