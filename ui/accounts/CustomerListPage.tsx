// "/lezr/0/customers": the sundry debtors with their balances.
import { UsersIcon } from '../frame/icons';
import { AccountGroupIds } from '../db/lists';
import { HeaderColours } from './colours';
import { LedgerBook } from './LedgerBook';
import type { LedgerGridKind } from './LedgerGrid';
import { readLedgerList } from './ledgers';

const KIND: LedgerGridKind = { nameTitle: 'CUSTOMER NAME', editLabel: 'Edit Customer', contact: true, duplicate: false };
const loadCustomers = () => readLedgerList(AccountGroupIds.SUNDRY_DEBTOR);

export function CustomerListPage() {
  return (
    <LedgerBook
      page="CustomerListPage"
      icon={UsersIcon}
      iconBg={HeaderColours.indigo}
      breadcrumb="Accounts / Customers"
      title="List of Customers"
      searchPlaceholder="Search customers..."
      newLabel="NEW CUSTOMER"
      totalLabel="Total Customers"
      kind={KIND}
      load={loadCustomers}
    />
  );
}
