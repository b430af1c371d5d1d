// A list's search done in SQL over the whole period: a row stays when one of
// the listed columns, lower-cased, holds the lower-cased text; a column that
// is NULL never matches, and an empty text keeps every row. The columns are
// the calling code's fixed names; the text travels as a parameter (instr,
// not LIKE, so "%" and "_" are searched as themselves).
import type { SqlValue } from '../platform/sql';

export interface SqlCondition {
  sql: string;
  params: SqlValue[];
}

export function searchCondition(columns: readonly string[], search: string): SqlCondition | null {
  const wanted = search.toLowerCase();
  if (wanted === '' || columns.length === 0) return null;
  return { sql: `(${columns.map((c) => `instr(lower(${c}), ?) > 0`).join(' OR ')})`, params: columns.map(() => wanted) };
}

/** Joins the conditions given with AND; absent ones are left out. */
export function allOf(...conditions: (SqlCondition | null)[]): SqlCondition {
  const present = conditions.filter((c): c is SqlCondition => c !== null);
  return { sql: present.map((c) => c.sql).join(' AND '), params: present.flatMap((c) => c.params) };
}
