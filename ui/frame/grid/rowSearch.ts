// The list pages' search: keeps the rows whose listed fields hold the typed
// text, case-insensitively (numbers are searched as their text).

export function matchesSearch<Row extends object>(row: Row, fields: readonly (keyof Row)[], search: string): boolean {
  const wanted = search.toLowerCase();
  if (wanted === '') return true;
  return fields.some((field) => {
    const value = row[field];
    return value != null && String(value).toLowerCase().includes(wanted);
  });
}

export function searchRows<Row extends object>(rows: readonly Row[], fields: readonly (keyof Row)[], search: string): Row[] {
  return rows.filter((row) => matchesSearch(row, fields, search));
}
