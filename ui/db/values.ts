// Reading stored values: cells come back as text, numbers or null, and a
// number may arrive as text. Pages and writers read them through these.

/** A stored value as text: null and absent read as empty. */
export function text(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}

/** A stored value as a number: what is not a number reads as 0. */
export function num(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
}
