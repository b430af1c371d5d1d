// "/vch/prod/datewise" and "/vch/cons/datewise": the period's production and
// consumption vouchers; each opens, and a new one starts, the pair of the
// two that share a `pid`.
import { TableNames } from '../../db';
import { PlusIcon } from '../../frame/icons';
import { Button } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { newId } from '../../session/ids';
import { VoucherGroups } from '../../accounts/voucherTypes';
import { VoucherHistory } from './VoucherHistory';

function NewPairButton({ label, code }: { label: string; code: number }) {
  const navigate = useNavigate();
  return (
    <Button variant="primary" size="sm" onClick={() => void navigate(`/vch/${encodeURIComponent(newId(TableNames.RESTRO_VCH_MASTER))}/${code}`)}>
      <PlusIcon size={14} /> {label}
    </Button>
  );
}

export function ProductionHistoryPage() {
  return <VoucherHistory page="ProductionHistoryPage" group={VoucherGroups.PRODUCTION} byPid toolbarChildren={<NewPairButton label="NEW PRODUCTION" code={115} />} />;
}

export function ConsumptionHistoryPage() {
  return <VoucherHistory page="ConsumptionHistoryPage" group={VoucherGroups.CONSUMPTION} byPid toolbarChildren={<NewPairButton label="NEW CONSUMPTION" code={116} />} />;
}
