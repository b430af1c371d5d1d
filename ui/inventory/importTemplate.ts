// The import template: a workbook with the type's columns, filled with the
// company's current items, so that it imports back as the same items.
import { QueryBuilder, TableNames } from '../db';
import { formatAmount } from '../db/formats';
import { currentCompanyId } from '../session/storage';
import { IMPORT_SPECS, MASTER_COLUMNS, MONEY_COLUMNS, PRICE_COLUMNS, isImportType } from './importSpecs';

type TemplateRow = Record<string, unknown>;

/** Live items with their live price rows, by name then variant; amounts as typed text (12000 as 120.00). */
export async function listItemsForTemplate(): Promise<TemplateRow[]> {
  const rows = await new QueryBuilder()
    .select([...MASTER_COLUMNS.map((c) => `m.${c}`), ...PRICE_COLUMNS.map((c) => `p.${c}`)])
    .from(`${TableNames.RESTRO_INVENTORY_PRICE_N_STK} p`)
    .innerJoin(`${TableNames.RESTRO_INVENTORY_MASTER} m`, 'm.id = p.item_id AND m.cid = p.cid')
    .where("p.cid = ? AND m.is_active = 'Y' AND p.is_active = 'Y'", [currentCompanyId()])
    .orderBy(['m.item_name ASC', 'p.variant_name ASC'])
    .getRows<TemplateRow>();
  return (rows ?? []).map((row) => {
    const copy = { ...row };
    for (const column of MONEY_COLUMNS) {
      if (copy[column] !== null && copy[column] !== undefined && copy[column] !== '') copy[column] = formatAmount(copy[column] as number);
    }
    return copy;
  });
}

/** The template's records: one per current item, each with exactly the type's columns in order; one empty record when there are none. */
export async function buildImportTemplate(type: string): Promise<TemplateRow[]> {
  const columns = isImportType(type) ? IMPORT_SPECS[type].map((c) => c.name) : [];
  const asRecord = (row: TemplateRow) => Object.fromEntries(columns.map((c) => [c, row[c] ?? '']));
  const rows = type === 'inventory' ? await listItemsForTemplate() : [];
  return rows.length > 0 ? rows.map(asRecord) : [asRecord({})];
}
