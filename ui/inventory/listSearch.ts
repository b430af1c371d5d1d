// Search of a loaded list: the rows where one of the listed fields holds the
// text, ignoring case; numbers are taken as text.
import { text } from './records';

export function searchRows<Row extends Record<string, unknown>>(rows: readonly Row[], search: string, fields: readonly string[]): Row[] {
  const wanted = search.toLowerCase();
  if (wanted === '') return [...rows];
  return rows.filter((row) => fields.some((field) => text(row[field]).toLowerCase().includes(wanted)));
}

/** How many different non-empty values the field has among the rows. */
export function distinctCount<Row extends Record<string, unknown>>(rows: readonly Row[], field: string): number {
  return new Set(rows.map((row) => text(row[field])).filter((value) => value !== '')).size;
}
