// The ledger statement: an opening row made of everything the ledger's live
// postings add up to before the period, then the period's postings with a
// running balance. Only reads; the balances stored in posting rows are
// neither used nor changed.
//
//   buildLedgerStatement(ledgerId, [start, end])
//       the opening row (id "") followed by the period's rows, both ends inclusive;
//       a failed read throws, so a page never shows one period's rows under another
//   statementTotals(rows)
//       over rows as shown: postings other than the opening row, their debit and
//       credit sums, and the last row's balance (0 Dr with no rows)
import { QueryBuilder, ViewNames, type DbRow } from '../db';
import type { Period } from '../frame/period';
import { crdrOf, type CrDr } from './balance';
import { num, text, type StatementRow } from './records';

export const OPENING_BALANCE = 'OPENING BALANCE';

// Only what a statement row shows travels from the file.
const STATEMENT_COLUMNS = ['id', 'long_date', 'particulars', 'vch_type', 'vch_no', 'note', 'debit', 'credit'];

type SumsRow = { debit: unknown; credit: unknown };

function openingRow(start: number, sums: SumsRow | null): StatementRow {
  const debit = num(sums?.debit);
  const credit = num(sums?.credit);
  const balance = debit - credit;
  return {
    id: '',
    vch_type: OPENING_BALANCE,
    vch_group: OPENING_BALANCE,
    particulars: OPENING_BALANCE,
    note: '',
    vch_no: '--',
    long_date: start,
    debit,
    credit,
    balance,
    crdr: crdrOf(balance),
  };
}

export async function buildLedgerStatement(ledgerId: string, [start, end]: Period): Promise<StatementRow[]> {
  const sums = await new QueryBuilder()
    .select('sum(debit) as debit, sum(credit) as credit')
    .from(ViewNames.VIEW_LEDGER_STMT)
    .where('ledger_id = ? AND long_date < ?', [ledgerId, start])
    .getRow<SumsRow>();
  const opening = openingRow(start, sums);
  const found = await new QueryBuilder()
    .select(STATEMENT_COLUMNS)
    .from(ViewNames.VIEW_LEDGER_STMT)
    .where('ledger_id = ? AND (long_date >= ? AND long_date <= ?)', [ledgerId, start, end])
    .orderBy('long_date ASC')
    .getRows<DbRow>();
  if (!found) throw new Error('the statement rows could not be read');
  const rows: StatementRow[] = [opening];
  let balance = opening.balance;
  for (const row of found) {
    const debit = num(row.debit);
    const credit = num(row.credit);
    balance += debit - credit;
    rows.push({
      id: text(row.id),
      long_date: num(row.long_date),
      particulars: text(row.particulars),
      vch_type: text(row.vch_type),
      vch_no: text(row.vch_no),
      note: text(row.note),
      debit,
      credit,
      balance,
      crdr: crdrOf(balance),
    });
  }
  return rows;
}

export interface StatementTotals {
  transactions: number;
  debit: number;
  credit: number;
  closing: number;
  closingCrDr: CrDr;
}

export function statementTotals(rows: readonly StatementRow[]): StatementTotals {
  const postings = rows.filter((row) => row.id !== '');
  const last = rows[rows.length - 1];
  return {
    transactions: postings.length,
    debit: postings.reduce((sum, row) => sum + row.debit, 0),
    credit: postings.reduce((sum, row) => sum + row.credit, 0),
    closing: last ? last.balance : 0,
    closingCrDr: last ? last.crdr : 'Dr',
  };
}

export const STATEMENT_SEARCH_FIELDS = ['particulars', 'vch_type', 'vch_no', 'note'] as const;
