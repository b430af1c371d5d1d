// A small set of books written straight into the signed-in company's
// database, for the accounts tests and benchmark: ledgers in chosen groups
// and posting rows on chosen days, and the rows a table holds.
import { insertRow, TableNames } from '../../db';
import { accountGroup, BLANK_LEDGER, BLANK_LEDGER_ENTRY } from '../../db/lists';
import { currentCompanyId } from '../../session/storage';
import { sql, type Row } from '../../testing/companyFile';
import type { LedgerRecord } from '../records';

let serial = 0;

/** Stores a ledger of `groupId` named `name`; answers the stored record. */
export async function addLedger(name: string, groupId: number, extra: Partial<LedgerRecord> = {}): Promise<LedgerRecord> {
  const group = accountGroup(groupId);
  const record = {
    ...BLANK_LEDGER,
    id: `L${++serial}`,
    cid: currentCompanyId(),
    ledger_name: name,
    group_id: groupId,
    group_name: group?.group_name ?? '',
    parent_id: group?.parent_id ?? 0,
    ...extra,
  } as LedgerRecord;
  if ((await insertRow(TableNames.APP_LEDGER_MASTER, record)) !== 1) throw new Error(`ledger ${name} not stored`);
  return record;
}

/** Stores one posting row on the ledger; amounts in paise. */
export async function addPosting(ledgerId: string, longDate: number, debit: number, credit: number, extra: Record<string, unknown> = {}): Promise<string> {
  const id = `A${++serial}`;
  const row = { ...BLANK_LEDGER_ENTRY, id, cid: currentCompanyId(), ledger_id: ledgerId, long_date: longDate, debit, credit, ...extra };
  if ((await insertRow(TableNames.APP_LEDGER_ACCOUNT, row)) !== 1) throw new Error('posting not stored');
  return id;
}

/** Every row of a table (or view) matching the clause, in stored order. */
export async function rowsOf(table: string, where = '1 = 1', params: (string | number)[] = []): Promise<Row[]> {
  return sql(`SELECT * FROM ${table} WHERE ${where} ORDER BY rowid`, params);
}
