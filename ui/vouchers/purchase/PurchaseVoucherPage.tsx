// One purchase: lines picked from the stock items with their cost, the
// supplier and the supplier's bill, discount and adjustment, printing and
// deleting the whole voucher. Every change is stored at once through the
// page's voucher context; grids and totals show what was stored.
import { useEffect, useState } from 'react';
import { AccountGroupIds, accountGroup } from '../../db/lists';
import { num, text } from '../../db/values';
import { TruckIcon } from '../../frame/icons';
import { Alert, Button, Checkbox, FooterBar, PageHeader, StatItem } from '../../frame/kit';
import { goBack, useParams } from '../../frame/navigation';
import { PrintFailedDialog } from '../../print/PrintFailedDialog';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { DeleteVoucherDialog } from '../dialogs/DeleteVoucherDialog';
import { CostLineEditor } from '../costLines/CostLineEditor';
import { RemoveLineDialog } from '../costLines/RemoveLineDialog';
import { StockItemPicker } from '../costLines/StockItemPicker';
import { useCostLines } from '../costLines/useCostLines';
import { AddPartyDialog } from '../dialogs/AddPartyDialog';
import { DiscountAdjustmentDialog } from '../dialogs/DiscountAdjustmentDialog';
import type { VoucherMaster } from '../records';
import { addPartyToVoucher } from '../partyOnVoucher';
import { useVoucherPrint } from '../useVoucherPrint';
import { VoucherProvider, useVoucher } from '../VoucherProvider';
import { updateAllItemsIn } from '../voucherActions';
import { EditSupplierDialog } from './EditSupplierDialog';
import { PurchaseLineTable } from './PurchaseLineTable';
import { SupplierPanel } from './SupplierPanel';
import { VoucherSummaryPanel } from './VoucherSummaryPanel';
import '../vouchers.css';
import '../costLines/costLines.css';

export const PURCHASE = 107;

/** "PURCHASE #2025-26/4" once numbered, "PURCHASE (NEW)" before. */
export function purchaseTitle(master: Pick<VoucherMaster, 'vch_type_name' | 'vch_no' | 'sl_no'>): string {
  const name = text(master.vch_type_name);
  if (num(master.sl_no) > 0 && text(master.vch_no) !== '') return `${name} #${text(master.vch_no)}`;
  return `${name || 'PURCHASE'} (NEW)`;
}

export function PurchaseVoucherRoute() {
  const { id = '' } = useParams<'id'>();
  return (
    <VoucherProvider routeId={id}>
      <PurchaseVoucherPage />
    </VoucherProvider>
  );
}

type Dialog = 'none' | 'party' | 'supplier' | 'discount' | 'delete';

export function PurchaseVoucherPage() {
  const { id = '' } = useParams<'id'>();
  const { master, items, readOnly, loadFailed, error, context: v } = useVoucher();
  const lines = useCostLines(v);
  const printing = useVoucherPrint();
  const [preparing, setPreparing] = useState(true);
  const [dialog, setDialog] = useState<Dialog>('none');

  useEffect(() => {
    let live = true;
    setPreparing(true);
    void (async () => {
      await v.init(PURCHASE);
      await v.loadData();
      if (live) setPreparing(false);
    })();
    return () => {
      live = false;
    };
    // Again whenever the route names another voucher (the provider then holds a new context).
  }, [v, id]);

  const storeHeader = async (header: VoucherMaster): Promise<boolean> => {
    v.setMaster(header);
    return num(header.sl_no) <= 0 || (await v.updateMaster(header)) > 0;
  };

  if (preparing) {
    return (
      <div className="pw-page pw-vch-page" data-page="PurchaseVoucherPage">
        <div className="pw-stk-preparing">PREPARING PURCHASE VOUCHER...</div>
      </div>
    );
  }

  const hasLines = items.length > 0;
  const locked = readOnly || loadFailed;
  const close = () => setDialog('none');
  return (
    <div className="pw-page pw-vch-page" data-page="PurchaseVoucherPage">
      <PageHeader icon={TruckIcon} breadcrumb="Vouchers / Purchase" title={purchaseTitle(master)} />
      <div className="pw-vch-body">
        <div className="pw-vch-main">
          <StockItemPicker placeholder="Search items to purchase (name / code)..." disabled={locked} onPick={lines.pick} />
          {lines.source && <CostLineEditor source={lines.source} busy={lines.busy} error={lines.error} onSave={(e) => void lines.save(e)} onClose={lines.close} />}
          {error !== '' && !lines.source && <Alert variant="error" message={error} />}
          <div className="pw-vch-lines">
            <PurchaseLineTable items={items} disabled={locked} onEdit={lines.edit} onRemove={lines.askRemove} />
          </div>
        </div>
        <div className="pw-vch-side">
          <SupplierPanel master={master} hasLines={hasLines && !locked} onAddParty={() => setDialog('party')} onEdit={() => setDialog('supplier')} />
          <VoucherSummaryPanel master={master} title="PURCHASE DETAILS" />
        </div>
      </div>
      <FooterBar className="pw-vch-footer">
        <StatItem label="TOTAL ITEMS" value={items.length} />
        <div className="pw-footer-actions">
          <Button variant="outline" name="discount" disabled={!hasLines || locked} onClick={() => setDialog('discount')}>
            {' DISCOUNT'}
          </Button>
          <Checkbox label="Preview" name="preview" checked={printing.preview} onChange={(e) => printing.setPreview(e.target.checked)} />
          <Button
            variant="primary"
            name="print"
            isLoading={printing.printing}
            disabled={!hasLines || printing.printing}
            onClick={() => void (master.id !== '' && printing.print(master.id))}
          >
            {' PRINT'}
          </Button>
          <Button variant="danger" name="delete" disabled={text(master.id) === '' || num(master.sl_no) === 0 || readOnly} onClick={() => setDialog('delete')}>
            {' DELETE'}
          </Button>
        </div>
      </FooterBar>

      <RemoveLineDialog lines={lines} from="purchase" />
      <AddPartyDialog open={dialog === 'party'} onClose={close} group={accountGroup(AccountGroupIds.SUNDRY_CREDITOR)} onSave={(l) => addPartyToVoucher(v, l)} />
      <EditSupplierDialog open={dialog === 'supplier'} onClose={close} master={master} setMaster={v.setMaster} store={storeHeader} />
      <DiscountAdjustmentDialog
        open={dialog === 'discount'}
        onClose={close}
        lines={items}
        master={master}
        applyDisc={v.applyDisc}
        onSave={async (header, changed) => (await v.runAction('saving the discount', (tx) => updateAllItemsIn(tx, header, changed))) > 0}
      />
      <DeleteVoucherDialog open={dialog === 'delete'} setOpen={(open) => !open && close()} id={master.id} reload={goBack} />
      <PrintPreviewDialog
        isOpen={printing.previewData !== null}
        onClose={printing.closePreview}
        data={printing.previewData ?? {}}
        templateFile={PrintTemplates.SALES_INVOICE}
        title="Purchase Print Preview"
      />
      <PrintFailedDialog isOpen={printing.printError !== ''} error={printing.printError} onClose={printing.closeError} />
    </div>
  );
}
