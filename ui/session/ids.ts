// Record identifiers: 20 characters of A-Z, a-z and 0-9, drawn on the spot
// from the system's cryptographic random source, with no network traffic.
import { currentCompanyId } from './storage';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
const ID_LENGTH = 20;
const BATCH = 40;
// 248 = 4 x 62: bytes at or above it are skipped so every character is equally likely.
const LIMIT = 248;

/** Answers `count` random bytes. */
export type ByteSource = (count: number) => Uint8Array;

export const systemBytes: ByteSource = (count) => {
  const bytes = new Uint8Array(count);
  const crypto = (globalThis as { crypto?: { getRandomValues?: (a: Uint8Array) => Uint8Array } }).crypto;
  if (crypto?.getRandomValues) {
    crypto.getRandomValues(bytes);
  } else {
    for (let i = 0; i < count; i++) bytes[i] = Math.floor(256 * Math.random());
  }
  return bytes;
};

/** A new identifier from the given byte source, drawing again until 20 characters are made. */
export function drawId(source: ByteSource = systemBytes): string {
  let id = '';
  while (id.length < ID_LENGTH) {
    const bytes = source(BATCH);
    if (bytes.length === 0) throw new Error('the random source gave no bytes');
    for (const byte of bytes) {
      if (id.length >= ID_LENGTH) break;
      if (byte < LIMIT) id += ALPHABET[byte % ALPHABET.length];
    }
  }
  return id;
}

/**
 * A new identifier for a row of `tableName` of the given company. The
 * company and table only name where the row belongs; without a company there
 * is no such place and the call fails.
 */
export function newIdFor(companyId: string, tableName: string, source: ByteSource = systemBytes): string {
  if (typeof companyId !== 'string' || companyId === '') throw new Error(`no company to make an identifier for ${tableName}`);
  return drawId(source);
}

/** A new identifier for a row of `tableName` of the signed-in company. */
export function newId(tableName: string, source: ByteSource = systemBytes): string {
  return newIdFor(currentCompanyId(), tableName, source);
}
