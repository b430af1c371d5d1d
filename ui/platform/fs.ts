// The host's file-system service. Reads answer raw bytes; writes send the
// raw bytes with the target, URI-encoded, in the `path` header.
import { invoke, invokeBytes, invokeRaw } from './invoke';
import type { BaseDirectory } from './path';

export interface PathOptions {
  /** Takes a relative path inside this numbered folder. */
  baseDir?: BaseDirectory;
}

export interface WriteFileOptions extends PathOptions {
  append?: boolean;
  create?: boolean;
  createNew?: boolean;
}

function rawHeaders(path: string, options?: WriteFileOptions): Record<string, string> {
  return { path: encodeURIComponent(path), options: JSON.stringify(options ?? {}) };
}

/** Makes a folder; with `recursive` also its missing parents, and an existing folder is no error. */
export const mkdir = (path: string, options: PathOptions & { recursive?: boolean } = {}): Promise<null> =>
  invoke<null>('plugin:fs|mkdir', { path, options });

export const readFile = (path: string, options: PathOptions = {}): Promise<Uint8Array> =>
  invokeBytes('plugin:fs|read_file', { path, options });

/** The file's text; the host answers its bytes, decoded here as UTF-8. */
export async function readTextFile(path: string, options: PathOptions = {}): Promise<string> {
  const bytes = await invokeBytes('plugin:fs|read_text_file', { path, options });
  return new TextDecoder('utf-8').decode(bytes);
}

/** Creates or replaces the file with the bytes. */
export const writeFile = (path: string, data: Uint8Array, options?: WriteFileOptions): Promise<null> =>
  invokeRaw<null>('plugin:fs|write_file', data, rawHeaders(path, options));

/** Creates or replaces the file with the text as UTF-8. */
export const writeTextFile = (path: string, text: string, options?: WriteFileOptions): Promise<null> =>
  invokeRaw<null>('plugin:fs|write_text_file', new TextEncoder().encode(text), rawHeaders(path, options));

export const exists = (path: string, options: PathOptions = {}): Promise<boolean> =>
  invoke<boolean>('plugin:fs|exists', { path, options });

/** Copies a file, creating or replacing the target; the target never holds half a copy. */
export const copyFile = (fromPath: string, toPath: string): Promise<null> => invoke<null>('plugin:fs|copy_file', { fromPath, toPath, options: {} });
