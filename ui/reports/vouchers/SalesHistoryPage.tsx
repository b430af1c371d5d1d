// "/vch/s/datewise": the period's sales.
import { VoucherGroups } from '../../accounts/voucherTypes';
import { VoucherHistory } from './VoucherHistory';

export function SalesHistoryPage() {
  return <VoucherHistory page="SalesHistoryPage" group={VoucherGroups.SALES} />;
}
