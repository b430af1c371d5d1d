// The ledger statement: an opening row made of everything the ledger's live
// postings add up to before the period, then the period's postings with a
// running balance. Only reads; the balances stored in posting rows are
// neither used nor changed. A ledger may hold ~100,000 postings a year, so
// the statement is read a window at a time: the running balance is summed in
// SQL over every posting of the period (in date order, then as written), and
// the search keeps rows without recomputing their balances.
//
//   statementSource(ledgerId, [start, end], search)
//       a window source: row 0 is the opening row (id "") when the search keeps it, then the
//       period's postings the search keeps, both ends inclusive; its totals are the footer's
//       over the rows kept: postings other than the opening row, their debit and credit sums,
//       and the last row's balance (0 Dr with no rows). A failed read throws, so a page never
//       shows one period's rows under another
//   statementTotals(rows)
//       the same totals over rows in hand
import { QueryBuilder, TableNames, ViewNames, type DbRow } from '../db';
import { allOf, searchCondition, type SqlCondition } from '../db/searchSql';
import type { ListWindowSource } from '../frame/grid/listWindow';
import type { Period } from '../frame/period';
import { matchesSearch } from '../frame/grid/rowSearch';
import { crdrOf, type CrDr } from './balance';
import { num, text, type StatementRow } from './records';

export const OPENING_BALANCE = 'OPENING BALANCE';

// Only what a statement row shows travels from the file.
const STATEMENT_COLUMNS = ['id', 'long_date', 'particulars', 'vch_type', 'vch_no', 'note', 'debit', 'credit', 'run'];

const STATEMENT_UNREAD = 'the statement could not be read';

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

// The period's live postings of the ledger, and the order a statement runs in.
const POSTINGS = `${TableNames.APP_LEDGER_ACCOUNT} la INNER JOIN ${TableNames.APP_LEDGER_MASTER} lm ON lm.id = la.ledger_id`;
const LIVE_IN_PERIOD = "la.is_active = 'Y' AND la.ledger_id = ? AND (la.long_date >= ? AND la.long_date <= ?)";
const RUN_ORDER = 'la.long_date, la.rowid';
const POSTING_COLUMNS = STATEMENT_COLUMNS.filter((c) => c !== 'run').map((c) => `la.${c}`);

/** The period's live postings, each with its place and the running sum of debit less credit up to it. */
function periodPostings(ledgerId: string, [start, end]: Period): SqlCondition {
  return {
    sql:
      `(SELECT ${POSTING_COLUMNS.join(', ')}, ` +
      'ROW_NUMBER() OVER w AS pos, SUM(COALESCE(la.debit, 0) - COALESCE(la.credit, 0)) OVER w AS run ' +
      `FROM ${POSTINGS} WHERE ${LIVE_IN_PERIOD} WINDOW w AS (ORDER BY ${RUN_ORDER} ROWS UNBOUNDED PRECEDING)) p`,
    params: [ledgerId, start, end],
  };
}

const livePostings = (ledgerId: string, [start, end]: Period) => new QueryBuilder().from(POSTINGS).where(LIVE_IN_PERIOD, [ledgerId, start, end]);

/**
 * The period's figures with no search: the same count and sums as the
 * running read's last row gives, straight from the postings, so the
 * aggregate need not number and sum every posting in order first.
 */
const periodFigures = (ledgerId: string, period: Period) =>
  livePostings(ledgerId, period).select('COUNT(*) AS transactions, sum(la.debit) AS debit, sum(la.credit) AS credit, SUM(COALESCE(la.debit, 0) - COALESCE(la.credit, 0)) AS last_run');

/**
 * The period's first postings in order, with no search: read straight along
 * the ledger's date index, so the first window need not number and sum the
 * whole period first. Their running sums are added up as they come.
 */
const firstPostings = (ledgerId: string, period: Period, take: number) =>
  livePostings(ledgerId, period)
    .select(POSTING_COLUMNS.map((c) => `${c} AS ${c.slice(3)}`))
    .orderBy(RUN_ORDER)
    .limit(take);

/** The postings the search keeps; the search's parameters bind after those of the postings' read. */
function keptPostings(ledgerId: string, period: Period, search: string, columns: string): QueryBuilder {
  const from = periodPostings(ledgerId, period);
  const kept = allOf({ sql: 'pos > 0', params: [] }, searchCondition(STATEMENT_SEARCH_FIELDS, search));
  return new QueryBuilder().select(columns).from(from.sql).where(kept.sql, [...from.params, ...kept.params]);
}

function postingRow(row: DbRow, opening: number): StatementRow {
  const balance = opening + num(row.run);
  return {
    id: text(row.id),
    long_date: num(row.long_date),
    particulars: text(row.particulars),
    vch_type: text(row.vch_type),
    vch_no: text(row.vch_no),
    note: text(row.note),
    debit: num(row.debit),
    credit: num(row.credit),
    balance,
    crdr: crdrOf(balance),
  };
}

type StatementAggregate = SumsRow & { transactions: unknown; last_run: unknown };


export function statementSource(ledgerId: string, period: Period, search = ''): ListWindowSource<StatementRow, StatementTotals> {
  const [start] = period;
  let opening: Promise<StatementRow> | null = null;
  const openingOnce = (): Promise<StatementRow> =>
    (opening ??= new QueryBuilder()
      .select('sum(debit) as debit, sum(credit) as credit')
      .from(ViewNames.VIEW_LEDGER_STMT)
      .where('ledger_id = ? AND long_date < ?', [ledgerId, start])
      .getRow<SumsRow>()
      .then((sums) => openingRow(start, sums)));
  // The opening row is one of the rows the search looks through.
  const openingKept = matchesSearch(openingRow(start, null), STATEMENT_SEARCH_FIELDS, search);
  const shift = openingKept ? 1 : 0;

  return {
    totals: async () => {
      // The opening read is shared with the first window read, which runs beside this one.
      const figures =
        search === ''
          ? periodFigures(ledgerId, period)
          : keptPostings(
              ledgerId,
              period,
              search,
              // With one MAX, SQLite takes `run` from the row that holds it: the last posting kept.
              'COUNT(*) AS transactions, sum(debit) AS debit, sum(credit) AS credit, MAX(pos) AS last_pos, run AS last_run',
            );
      const [first, rows] = await Promise.all([openingOnce(), figures.getRows<StatementAggregate>()]);
      const row = rows?.[0];
      if (!row) throw new Error(STATEMENT_UNREAD);
      const transactions = num(row.transactions);
      const closing = transactions > 0 ? first.balance + num(row.last_run) : openingKept ? first.balance : 0;
      return {
        count: shift + transactions,
        totals: { transactions, debit: num(row.debit), credit: num(row.credit), closing, closingCrDr: crdrOf(closing) },
      };
    },
    rows: async (offset, limit) => {
      const first = await openingOnce();
      const out: StatementRow[] = offset === 0 && openingKept && limit > 0 ? [first] : [];
      const from = Math.max(0, offset - shift);
      const take = limit - out.length;
      if (take <= 0) return out;
      if (search === '' && from === 0) {
        const head = await firstPostings(ledgerId, period, take).getRows<DbRow>();
        if (!head) throw new Error(STATEMENT_UNREAD);
        let run = 0;
        for (const row of head) {
          run += num(row.debit) - num(row.credit);
          out.push(postingRow({ ...row, run }, first.balance));
        }
        return out;
      }
      const found = await keptPostings(ledgerId, period, search, STATEMENT_COLUMNS.join(', ')).orderBy('pos').limit(take).offset(from).getRows<DbRow>();
      if (!found) throw new Error(STATEMENT_UNREAD);
      for (const row of found) out.push(postingRow(row, first.balance));
      return out;
    },
  };
}

export interface StatementTotals {
  transactions: number;
  debit: number;
  credit: number;
  closing: number;
  closingCrDr: CrDr;
}

export const NO_STATEMENT_TOTALS: StatementTotals = Object.freeze({ transactions: 0, debit: 0, credit: 0, closing: 0, closingCrDr: 'Dr' });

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
