// The sizes a zipped workbook declares, read before the spreadsheet library
// inflates anything. The library takes each entry's size from its local
// header and grows its buffer without end when that size is 0 (entries
// written with a trailing data descriptor), so a small file could unpack to
// gigabytes: every entry's largest declared size counts towards a bound, and
// a local header without sizes gets the central directory's, which caps the
// library's buffer at what the directory declares.

/** The most a workbook may unpack to, all its entries together. */
export const MAX_UNPACKED_BYTES = 100 * 1024 * 1024;

export const UNPACKS_TOO_LARGE = 'The workbook unpacks to more than 100 MB.';

export class ArchiveRefused extends Error {}

const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const ZIP64_EXTRA = 0x0001;
const DEFLATED = 8;
/** A deflated empty entry: one final block with no codes. */
const EMPTY_DEFLATE_BYTES = 2;

interface Sizes {
  compressed: number;
  uncompressed: number;
}

class Reader {
  private readonly view: DataView;
  constructor(readonly bytes: Uint8Array) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }
  u16(at: number): number {
    if (at < 0 || at + 2 > this.bytes.length) throw new Error('the archive ends early');
    return this.view.getUint16(at, true);
  }
  u32(at: number): number {
    if (at < 0 || at + 4 > this.bytes.length) throw new Error('the archive ends early');
    return this.view.getUint32(at, true);
  }
  u64(at: number): number {
    return this.u32(at + 4) * 2 ** 32 + this.u32(at);
  }
}

/** The zip64 sizes of an extra field, as the library reads them (both, when the field is there). */
function zip64Sizes(reader: Reader, start: number, length: number): Sizes | null {
  let at = start;
  const end = start + length;
  while (at + 4 <= end) {
    const id = reader.u16(at);
    const size = reader.u16(at + 2);
    if (id === ZIP64_EXTRA && size >= 8) return { uncompressed: reader.u64(at + 4), compressed: size >= 16 ? reader.u64(at + 12) : 0 };
    at += 4 + size;
  }
  return null;
}

/** The last end-of-directory signature, searched for as the library does (from the very end). */
function endOfDirectory(reader: Reader): number {
  for (let at = reader.bytes.length - 4; at >= 0; at--) if (reader.u32(at) === END_OF_DIRECTORY) return at;
  throw new Error('the archive has no central directory');
}

/**
 * Checks the archive's declared sizes against the bound and answers the
 * bytes to hand to the library: the same bytes, or a copy whose local
 * headers carry the directory's sizes where they carried none. Raises
 * `ArchiveRefused` past the bound, and a plain error for an archive that
 * cannot be read.
 */
export function checkedArchive(bytes: Uint8Array, limit = MAX_UNPACKED_BYTES): Uint8Array {
  const reader = new Reader(bytes);
  const end = endOfDirectory(reader);
  const entries = reader.u16(end + 8);
  let at = reader.u32(end + 16);
  let total = 0;
  const fill: { at: number; sizes: Sizes }[] = [];
  for (let i = 0; i < entries; i++) {
    if (reader.u32(at) !== DIRECTORY_ENTRY) throw new Error('the central directory is damaged');
    const method = reader.u16(at + 10);
    const listed: Sizes = { compressed: reader.u32(at + 20), uncompressed: reader.u32(at + 24) };
    const nameLength = reader.u16(at + 28);
    const extraLength = reader.u16(at + 30);
    const commentLength = reader.u16(at + 32);
    const offset = reader.u32(at + 42);
    const listed64 = zip64Sizes(reader, at + 46 + nameLength, extraLength);

    if (reader.u32(offset) !== LOCAL_HEADER) throw new Error('an entry of the archive is damaged');
    const local: Sizes = { compressed: reader.u32(offset + 18), uncompressed: reader.u32(offset + 22) };
    const local64 = zip64Sizes(reader, offset + 30 + reader.u16(offset + 26), reader.u16(offset + 28));

    const declared = Math.max(listed.uncompressed, local.uncompressed, listed64?.uncompressed ?? 0, local64?.uncompressed ?? 0);
    total += declared;
    if (total > limit) throw new ArchiveRefused(UNPACKS_TOO_LARGE);
    const localSays = local64?.uncompressed || local.uncompressed;
    if (method === DEFLATED && localSays === 0) {
      const compressed = Math.max(listed.compressed, listed64?.compressed ?? 0);
      // Only an empty entry may deflate to nothing; any other without a size would inflate unbounded.
      if (declared === 0 && compressed > EMPTY_DEFLATE_BYTES) throw new ArchiveRefused(UNPACKS_TOO_LARGE);
      if (declared > 0) fill.push({ at: offset, sizes: { compressed, uncompressed: declared } });
    }
    at += 46 + nameLength + extraLength + commentLength;
  }
  if (fill.length === 0) return bytes;
  const copy = bytes.slice();
  const view = new DataView(copy.buffer);
  for (const { at: header, sizes } of fill) {
    view.setUint32(header + 18, sizes.compressed, true);
    view.setUint32(header + 22, sizes.uncompressed, true);
  }
  return copy;
}
