// "/vch/pu/datewise": the period's purchases, and a new one.
import { PlusIcon } from '../../frame/icons';
import { Button } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { VoucherGroups } from '../../accounts/voucherTypes';
import { VoucherHistory } from './VoucherHistory';

export function PurchaseHistoryPage() {
  const navigate = useNavigate();
  const newPurchase = (
    <Button variant="primary" size="sm" onClick={() => void navigate('/vch/0/107')}>
      <PlusIcon size={14} /> NEW PURCHASE
    </Button>
  );
  return <VoucherHistory page="PurchaseHistoryPage" group={VoucherGroups.PURCHASE} toolbarChildren={newPurchase} />;
}
