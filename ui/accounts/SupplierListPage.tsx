// "/lezr/0/suppliers": the sundry creditors with their balances.
import { TruckIcon } from '../frame/icons';
import { AccountGroupIds } from '../db/lists';
import { HeaderColours } from './colours';
import { LedgerBook } from './LedgerBook';
import type { LedgerGridKind } from './LedgerGrid';
import { readLedgerList } from './ledgers';

const KIND: LedgerGridKind = { nameTitle: 'SUPPLIER NAME', editLabel: 'Edit Supplier', contact: true, duplicate: false };
const loadSuppliers = () => readLedgerList(AccountGroupIds.SUNDRY_CREDITOR);

export function SupplierListPage() {
  return (
    <LedgerBook
      page="SupplierListPage"
      icon={TruckIcon}
      iconBg={HeaderColours.blue}
      breadcrumb="Accounts / Suppliers"
      title="List of Suppliers"
      searchPlaceholder="Search suppliers..."
      newLabel="NEW SUPPLIER"
      totalLabel="Total Suppliers"
      kind={KIND}
      load={loadSuppliers}
    />
  );
}
