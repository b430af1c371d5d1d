// The statement page's rows: built for the ledger and period, again on every
// change of either. Only the latest build is shown; a failed one shows no
// rows and the message, never the rows of the period before.
import { useEffect, useState } from 'react';
import type { Period } from '../frame/period';
import type { StatementRow } from './records';
import { buildLedgerStatement } from './statement';

export const STATEMENT_UNREADABLE = 'Could not read the statement.';

export function useLedgerStatement(ledgerId: string, period: Period) {
  const [rows, setRows] = useState<StatementRow[]>([]);
  const [failure, setFailure] = useState('');
  useEffect(() => {
    let live = true;
    buildLedgerStatement(ledgerId, period).then(
      (built) => {
        if (!live) return;
        setRows(built);
        setFailure('');
      },
      (error: unknown) => {
        console.error({ err: 'Error in building a ledger statement', error });
        if (!live) return;
        setRows([]);
        setFailure(STATEMENT_UNREADABLE);
      },
    );
    return () => {
      live = false;
    };
    // A VIEW of the same dates hands a new pair, so it builds again.
  }, [ledgerId, period]);

  return { rows, failure };
}
