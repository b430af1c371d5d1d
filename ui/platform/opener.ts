// Opening addresses and files with the system's programs.
import { invoke } from './invoke';

export const openUrl = (url: string): Promise<null> => invoke<null>('plugin:opener|open_url', { url });

/** Opens a file with its associated program; the host refuses a named program. */
export const openPath = (path: string, program?: string): Promise<null> =>
  invoke<null>('plugin:opener|open_path', program === undefined ? { path } : { path, with: program });

export const revealItemInDir = (path: string): Promise<null> => invoke<null>('plugin:opener|reveal_item_in_dir', { path });
