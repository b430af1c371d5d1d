import { useEffect, useState } from 'react';
import { listLedgerBalancesByGroup } from '../../accounts/ledgers';
import type { LedgerBalanceRow } from '../../accounts/records';

/** The ledgers of one account group, read again each time a header dialog opens. */
export function usePartyLedgers(open: boolean, groupId: number): LedgerBalanceRow[] {
  const [ledgers, setLedgers] = useState<LedgerBalanceRow[]>([]);
  useEffect(() => {
    if (!open) return;
    let live = true;
    void listLedgerBalancesByGroup(groupId).then((rows) => live && setLedgers(rows));
    return () => {
      live = false;
    };
  }, [open, groupId]);
  return ledgers;
}
