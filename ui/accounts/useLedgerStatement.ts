// The statement page's rows: read a window at a time for the ledger, period
// and search, again on every change of any. Only the latest reading is
// shown; a failed one shows no rows and the message, never the rows of the
// period before.
import { useMemo } from 'react';
import { useWindowedList } from '../frame/grid/useWindowedList';
import type { Period } from '../frame/period';
import { statementSource } from './statement';

export const STATEMENT_UNREADABLE = 'Could not read the statement.';

export function useLedgerStatement(ledgerId: string, period: Period, search: string) {
  // A VIEW of the same dates hands a new pair, so it reads again.
  const source = useMemo(() => statementSource(ledgerId, period, search), [ledgerId, period, search]);
  const list = useWindowedList(source);
  return { list, failure: list.failed ? STATEMENT_UNREADABLE : '' };
}
