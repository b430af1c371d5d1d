// Where the update's installer and its signature are written: the chosen
// folder, less any trailing "\" and "/", joined by the path service with the
// installer's file name.
import { isAbsolute, join } from '../../platform/path';
import { StorageKeys } from '../../session/storage';

export const RELATIVE_FOLDER = 'Choose a full folder path for the download, such as /home/you/Desktop';

export function trimFolder(folder: string): string {
  return folder.replace(/[\\/]+$/, '');
}

export interface InstallerFiles {
  installer: string;
  signature: string;
}

/** The installer's and its signature's paths; throws RELATIVE_FOLDER for a folder that is not a full path. */
export async function installerFiles(folder: string): Promise<InstallerFiles> {
  const trimmed = trimFolder(folder);
  // "/" alone trims to nothing and is still the root folder.
  const base = trimmed === '' && folder.startsWith('/') ? '/' : trimmed;
  if (base === '' || !(await isAbsolute(base))) throw new Error(RELATIVE_FOLDER);
  return {
    installer: await join(base, StorageKeys.APP_EXE),
    signature: await join(base, `${StorageKeys.APP_EXE}.sig`),
  };
}
