// The import page's run, kept apart from its drawing: check the file, import
// its rows, and the texts of the summary.
import { validateImportFile, type ImportFile } from './importFile';
import { importItems, type ImportProgress, type ImportResult } from './itemImport';

export interface ImportSummary extends ImportResult {
  warnings: string[];
}

export interface ImportReport {
  status: (text: string) => void;
  progress: (p: ImportProgress | null) => void;
}

export interface ImportOutcome {
  messages: string[];
  summary: ImportSummary | null;
}

export const LEDGER_NOT_AVAILABLE = 'Ledger import is not available yet.';

export async function runImport(file: ImportFile, type: string, report: ImportReport): Promise<ImportOutcome> {
  if (type === 'ledger') return { messages: [LEDGER_NOT_AVAILABLE], summary: null };
  try {
    report.status('Validating file...');
    const check = await validateImportFile(file, type);
    if (!check.valid || !check.sheet) return { messages: check.errors, summary: null };
    report.status('Importing items...');
    const result = await importItems(check.sheet.rows, report.progress);
    return { messages: [], summary: { ...result, warnings: check.warnings } };
  } catch (error) {
    // Nothing was stored, so no count of rows may stand.
    report.progress(null);
    console.error('Import failed:', error);
    return { messages: [`Import failed: ${error instanceof Error ? error.message : String(error)}`], summary: null };
  }
}

/** B below 1024, else KB below 1024 × 1024, else MB; one decimal. */
export function fileSizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

export const LISTED_ROWS = 20;

export interface SummaryList {
  title: string;
  lines: string[];
  more: string | null;
}

export interface SummaryTexts {
  inserted: string;
  created: string;
  rejected: SummaryList | null;
  failed: SummaryList | null;
  warnings: string[];
}

const rowLabel = (rowNumber: number, code: string) => `Row ${rowNumber}${code ? ` (${code})` : ''}: `;

function listOf<T>(title: string, entries: readonly T[], line: (entry: T) => string): SummaryList | null {
  if (entries.length === 0) return null;
  const rest = entries.length - LISTED_ROWS;
  return { title, lines: entries.slice(0, LISTED_ROWS).map(line), more: rest > 0 ? `...and ${rest} more.` : null };
}

export function summaryTexts(summary: ImportSummary): SummaryTexts {
  const { groups, categories, variants } = summary.created;
  return {
    inserted: `Inserted ${summary.inserted} item(s).`,
    created: `Created: ${groups} group(s), ${categories} categor${categories === 1 ? 'y' : 'ies'}, ${variants} variant(s).`,
    rejected: listOf(`Rejected ${summary.rejected.length} row(s):`, summary.rejected, (r) => rowLabel(r.rowNumber, r.item_code) + r.errors.join('; ')),
    failed: listOf(`Failed ${summary.failed.length} row(s):`, summary.failed, (r) => rowLabel(r.rowNumber, r.item_code) + r.error),
    warnings: summary.warnings,
  };
}
