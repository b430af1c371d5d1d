// The host's path service: the numbered folders and joining of path pieces.
// Paths are always joined here, never by putting separators in by hand.
import { invoke } from './invoke';

/** Directory numbers of the path service. */
export const BaseDirectory = {
  Download: 7,
  AppConfig: 13,
  AppData: 14,
  Desktop: 18,
} as const;
export type BaseDirectory = (typeof BaseDirectory)[keyof typeof BaseDirectory];

export const resolveDirectory = (directory: BaseDirectory): Promise<string> =>
  invoke<string>('plugin:path|resolve_directory', { directory });

export const appConfigDir = (): Promise<string> => resolveDirectory(BaseDirectory.AppConfig);
export const appDataDir = (): Promise<string> => resolveDirectory(BaseDirectory.AppData);
export const desktopDir = (): Promise<string> => resolveDirectory(BaseDirectory.Desktop);
export const downloadDir = (): Promise<string> => resolveDirectory(BaseDirectory.Download);

/** The pieces joined with the platform's separator, "." and ".." folded. */
export const join = (...paths: string[]): Promise<string> => invoke<string>('plugin:path|join', { paths });

export const isAbsolute = (path: string): Promise<boolean> => invoke<boolean>('plugin:path|is_absolute', { path });
