// The report period: a pair [from, to] of epoch milliseconds, inclusive.
export { isoDate, monthRange, todayRange } from '../db/formats';

export type Period = [number, number];

/** Local start (00:00:00.000) or end (23:59:59.999) of a yyyy-mm-dd date; NaN when it is no date. */
export function dayBound(iso: string, end: boolean): number {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  if (!m) return Number.NaN;
  const [y, mo, d] = [Number(m[1]), Number(m[2]) - 1, Number(m[3])];
  return end ? new Date(y, mo, d, 23, 59, 59, 999).getTime() : new Date(y, mo, d).getTime();
}
