// "/lezr/:grp/list": every active ledger with its balance when grp is 0,
// else the ledgers of account group grp.
import { useCallback } from 'react';
import { ClipboardListIcon } from '../frame/icons';
import { useParams } from '../frame/navigation';
import { HeaderColours } from './colours';
import { LedgerBook } from './LedgerBook';
import type { LedgerGridKind } from './LedgerGrid';
import { readLedgerList } from './ledgers';

const KIND: LedgerGridKind = { nameTitle: 'LEDGER NAME', editLabel: 'Edit Ledger', contact: false, duplicate: true };

/** The route's group as a whole number; anything that is not one reads as 0, all ledgers. */
export function groupOfRoute(grp: string | undefined): number {
  const n = Number.parseInt(grp ?? '', 10);
  return Number.isNaN(n) ? 0 : n;
}

export function LedgerListPage() {
  const group = groupOfRoute(useParams<'grp'>().grp);
  const load = useCallback(() => readLedgerList(group), [group]);
  return (
    <LedgerBook
      page="LedgerListPage"
      icon={ClipboardListIcon}
      iconBg={HeaderColours.emerald}
      breadcrumb="Accounts / Ledger"
      title="List of Ledgers"
      searchPlaceholder="Search ledgers..."
      newLabel="NEW LEDGER"
      totalLabel="Total Ledgers"
      kind={KIND}
      load={load}
    />
  );
}
