// One sales invoice: add lines, change the customer and the invoice details,
// give a discount or an adjustment, settle the bill and print. Every change
// is stored at once through the page's voucher context.
import { useEffect, useState } from 'react';
import type { LedgerRecord } from '../../accounts/records';
import { formatAmount } from '../../db/formats';
import { AccountGroupIds, accountGroup } from '../../db/lists';
import { num, text } from '../../db/values';
import { RupeeBadgeIcon } from '../../frame/icons';
import { Button, Checkbox, DataGrid, FooterBar, PageHeader, StatItem, type GridColumn } from '../../frame/kit';
import { goBack, useLocation, useNavigate, useParams } from '../../frame/navigation';
import type { PriceRow } from '../../inventory/records';
import { PrintFailedDialog } from '../../kot/edit/PrintFailedDialog';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { AddPartyDialog } from '../dialogs/AddPartyDialog';
import { DiscountAdjustmentDialog } from '../dialogs/DiscountAdjustmentDialog';
import { withCustomer } from '../headerEdits';
import { blankVoucherLine, type VoucherLineRecord, type VoucherMaster } from '../records';
import { settleBill } from '../settleBill';
import { VoucherProvider, useVoucher } from '../VoucherProvider';
import { updateAllItemsIn } from '../voucherActions';
import { VoucherLine } from '../voucherLine';
import { useVoucherPrint } from '../useVoucherPrint';
import { CustomerPanel } from './CustomerPanel';
import { EditInvoiceDetailsDialog } from './EditInvoiceDetailsDialog';
import { SalesDetailsPanel } from './SalesDetailsPanel';
import { SalesItemPicker } from './SalesItemPicker';
import { SalesLineEditor } from './SalesLineEditor';
import { SettleBillDialog, type SettleNext } from './SettleBillDialog';
import '../vouchers.css';

export const DINE_IN = 105;
export const TAKE_AWAY = 102;

/** The sales type a route path stands for. */
export const salesTypeOf = (path: string): number => (path.replace(/\/+$/, '').endsWith('/105') ? DINE_IN : TAKE_AWAY);

export const LINE_NOT_SAVED = 'The line was not saved.';

export function SalesVoucherRoute() {
  const { id = '' } = useParams<'id'>();
  return (
    <VoucherProvider routeId={id}>
      <SalesVoucherPage />
    </VoucherProvider>
  );
}

type Dialog = 'none' | 'party' | 'details' | 'discount' | 'settle';

export function SalesVoucherPage() {
  const { id = '' } = useParams<'id'>();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const type = salesTypeOf(pathname);
  const { master, items, context: v } = useVoucher();

  const [picked, setPicked] = useState<PriceRow | null>(null);
  const [picks, setPicks] = useState(0);
  const [lineBusy, setLineBusy] = useState(false);
  const [lineError, setLineError] = useState('');
  const [dialog, setDialog] = useState<Dialog>('none');
  const printing = useVoucherPrint();

  useEffect(() => {
    void (async () => {
      await v.init(type);
      await v.loadData();
    })();
    // Again whenever the route names another voucher (the provider then holds a new context).
  }, [v, id, type]);

  const pick = (row: PriceRow) => {
    v.setCurrentInv(row);
    v.setCurrentItem(blankVoucherLine());
    setPicked(row);
    setPicks((n) => n + 1);
    setLineError('');
  };

  const saveLine = async ({ qnty, priceIncl }: { qnty: number; priceIncl: number }) => {
    if (!picked || lineBusy) return;
    setLineBusy(true);
    setLineError('');
    try {
      const line = new VoucherLine(blankVoucherLine(), master).setItem(picked).setQuantity(qnty).setPriceIncl(priceIncl).calculate().getItem();
      if ((await v.addItem(master, line)) > 0) setPicked(null);
      else setLineError(v.getState().error || LINE_NOT_SAVED);
    } finally {
      setLineBusy(false);
    }
  };

  const addParty = async (ledger: LedgerRecord) => {
    await v.updateMaster(withCustomer(master, ledger));
  };

  const settle = async (header: VoucherMaster, customer: Record<string, unknown> | null, next: SettleNext): Promise<string> => {
    const failed = await settleBill(v, header, customer);
    if (failed !== '') return failed;
    setDialog('none');
    if (next === 'exit') goBack();
    // A settlement stands whatever its print does; a failed print shows why.
    if (next === 'print') await printing.printStored(v.getState().master.id);
    return '';
  };

  const columns: GridColumn<VoucherLineRecord>[] = [
    { name: '#', width: '40px', selector: (_row, i) => i + 1 },
    { name: 'ITEM NAME', grow: 3, selector: (row) => text(row.item_name) },
    { name: 'QNTY', width: '70px', center: true, selector: (row) => num(row.qnty_billed) },
    { name: 'MRP', width: '90px', right: true, selector: (row) => formatAmount(row.mrp) },
    { name: 'PRICE', width: '90px', right: true, selector: (row) => formatAmount(row.price_excl) },
    { name: 'DISC', width: '90px', right: true, selector: (row) => formatAmount(row.total_disc) },
    { name: 'TOTAL', width: '100px', right: true, selector: (row) => formatAmount(row.total_a_excl) },
  ];

  const close = () => setDialog('none');
  return (
    <div className="pw-page pw-vch-page" data-page="SalesVoucherPage">
      <PageHeader icon={RupeeBadgeIcon} breadcrumb="Vouchers / Sales" title={`${text(master.vch_type_name)} #${text(master.vch_no)}`} />
      <div className="pw-vch-body">
        <div className="pw-vch-main">
          <SalesItemPicker onPick={pick} />
          {picked && (
            <SalesLineEditor
              item={picked}
              pickCount={picks}
              busy={lineBusy}
              error={lineError}
              onSave={(entry) => void saveLine(entry)}
              onClose={() => setPicked(null)}
            />
          )}
          <div className="pw-vch-lines">
            <DataGrid columns={columns} rows={items} />
          </div>
        </div>
        <div className="pw-vch-side">
          <CustomerPanel master={master} hasLines={items.length > 0} onAddParty={() => setDialog('party')} onEdit={() => setDialog('details')} />
          <SalesDetailsPanel master={master} />
        </div>
      </div>
      <FooterBar className="pw-vch-footer">
        <StatItem label="TOTAL ITEMS" value={items.length} />
        <span className="pw-vch-footer-space" />
        <Button variant="outline" name="view-kots" onClick={() => void navigate(`/kot/${encodeURIComponent(master.id)}/kotgrps`)}>
          {' VIEW KOTs'}
        </Button>
        <Button variant="outline" name="discount" onClick={() => setDialog('discount')}>
          {' DISCOUNT'}
        </Button>
        <Button variant="primary" name="settle" onClick={() => setDialog('settle')}>
          {' SETTLE BILL'}
        </Button>
        <Checkbox label="Preview" name="preview" checked={printing.preview} onChange={(e) => printing.setPreview(e.target.checked)} />
        <Button variant="primary" name="print" isLoading={printing.printing} disabled={printing.printing} onClick={() => void printing.print(master.id)}>
          {' PRINT'}
        </Button>
      </FooterBar>

      <AddPartyDialog open={dialog === 'party'} onClose={close} group={accountGroup(AccountGroupIds.SUNDRY_DEBTOR)} onAdd={(l) => void addParty(l)} />
      <EditInvoiceDetailsDialog
        open={dialog === 'details'}
        onClose={close}
        master={master}
        setMaster={v.setMaster}
        onSave={async (header) => (await v.updateMaster(header)) > 0}
      />
      <DiscountAdjustmentDialog
        open={dialog === 'discount'}
        onClose={close}
        lines={items}
        master={master}
        applyDisc={v.applyDisc}
        onSave={async (header, lines) => (await v.runAction('saving the discount', (tx) => updateAllItemsIn(tx, header, lines))) > 0}
      />
      <SettleBillDialog open={dialog === 'settle'} onClose={close} master={master} onSave={settle} />
      <PrintPreviewDialog
        isOpen={printing.previewData !== null}
        onClose={printing.closePreview}
        data={printing.previewData ?? {}}
        templateFile={PrintTemplates.SALES_INVOICE}
        title="Invoice Print Preview"
      />
      <PrintFailedDialog isOpen={printing.printError !== ''} error={printing.printError} onClose={printing.closeError} />
    </div>
  );
}
