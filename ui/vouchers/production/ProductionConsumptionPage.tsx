// What the kitchen made and what it used up, side by side: a production
// voucher (inward) and a consumption voucher (outward) sharing the pair id
// of the route, each edited through its own context, made afresh per pair.
import { ChefHatIcon, PrinterIcon } from '../../frame/icons';
import { Button, FooterBar, PageHeader } from '../../frame/kit';
import { useParams } from '../../frame/navigation';
import { VoucherProvider } from '../VoucherProvider';
import { StockVoucherPanel } from './StockVoucherPanel';
import '../vouchers.css';
import '../costLines/costLines.css';

export const PRODUCTION = 115;
export const CONSUMPTION = 116;

export function ProductionConsumptionPage() {
  const { pid = '' } = useParams<'pid'>();
  return (
    <div className="pw-page pw-vch-page" data-page="ProductionConsumptionPage">
      <PageHeader icon={ChefHatIcon} breadcrumb="Vouchers / Production" title="PRODUCTION + CONSUMPTION" />
      <div className="pw-stk-panels">
        <VoucherProvider key={`${pid}/${PRODUCTION}`} routeId={pid}>
          <StockVoucherPanel pid={pid} type={PRODUCTION} name="PRODUCTION" accent="green" placeholder="Search items to produce (name / code)..." />
        </VoucherProvider>
        <VoucherProvider key={`${pid}/${CONSUMPTION}`} routeId={pid}>
          <StockVoucherPanel pid={pid} type={CONSUMPTION} name="CONSUMPTION" accent="orange" placeholder="Search items to consume (name / code)..." />
        </VoucherProvider>
      </div>
      <FooterBar className="pw-vch-footer">
        <div className="pw-footer-actions">
          {/* What a pair should print is not settled yet, so PRINT stands disabled. */}
          <Button variant="primary" name="print" disabled>
            <PrinterIcon size={14} />
            {' PRINT'}
          </Button>
        </div>
      </FooterBar>
    </div>
  );
}
