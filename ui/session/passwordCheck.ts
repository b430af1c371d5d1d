// Checks a typed password against the salted slow hash the registry keeps,
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", with WebCrypto.
// The comparison is exact: letter case and spaces count.

const PREFIX = 'pbkdf2-sha256';
// Far above any sensible setting; a record asking for more is refused rather
// than freezing the sign-in.
const MAX_ITERATIONS = 5_000_000;

interface StoredHash {
  iterations: number;
  salt: Uint8Array;
  hash: Uint8Array;
}

function fromBase64(text: string): Uint8Array | null {
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(text) || text.length % 4 !== 0) return null;
  try {
    const raw = atob(text);
    return Uint8Array.from(raw, (c) => c.charCodeAt(0));
  } catch {
    return null;
  }
}

export function parseStoredHash(stored: unknown): StoredHash | null {
  if (typeof stored !== 'string') return null;
  const parts = stored.split('$');
  if (parts.length !== 4 || parts[0] !== PREFIX || !/^[1-9][0-9]*$/.test(parts[1])) return null;
  const iterations = Number(parts[1]);
  const salt = fromBase64(parts[2]);
  const hash = fromBase64(parts[3]);
  if (iterations > MAX_ITERATIONS || !salt || !hash || salt.length === 0 || hash.length < 16) return null;
  return { iterations, salt, hash };
}

/** True when `typed` is the password behind `stored`; false for a record without a usable hash. */
export async function verifyPassword(typed: string, stored: unknown): Promise<boolean> {
  const parsed = parseStoredHash(stored);
  if (!parsed) return false;
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) return false;
  const key = await subtle.importKey('raw', new TextEncoder().encode(typed), 'PBKDF2', false, ['deriveBits']);
  const bits = new Uint8Array(
    await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: parsed.salt as BufferSource, iterations: parsed.iterations }, key, parsed.hash.length * 8),
  );
  // Every byte is compared so the time taken does not tell how much matched.
  let difference = 0;
  for (let i = 0; i < bits.length; i++) difference |= bits[i] ^ parsed.hash[i];
  return difference === 0;
}
