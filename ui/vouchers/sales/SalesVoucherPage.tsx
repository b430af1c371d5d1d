// One sales invoice: add lines, change the customer and the invoice details,
// give a discount or an adjustment, settle the bill and print. Every change
// is stored at once through the page's voucher context. The page says what
// state the voucher is in: still loading, failed to load or not found, or
// deleted (read-only, every control that would change it disabled), and why
// the last action was refused.
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { formatAmount } from '../../db/formats';
import { AccountGroupIds, accountGroup } from '../../db/lists';
import { num, text } from '../../db/values';
import { RupeeBadgeIcon } from '../../frame/icons';
import { Alert, Button, Checkbox, DataGrid, FooterBar, PageHeader, StatItem, type GridColumn } from '../../frame/kit';
import { useLeaveTo, useLocation, useNavigate, useParams } from '../../frame/navigation';
import type { PriceRow } from '../../inventory/records';
import { PrintFailedDialog } from '../../print/PrintFailedDialog';
import { PrintPreviewDialog } from '../../print/PrintPreviewDialog';
import { PrintTemplates } from '../../print/templateStore';
import { AddPartyDialog } from '../dialogs/AddPartyDialog';
import { DiscountAdjustmentDialog } from '../dialogs/DiscountAdjustmentDialog';
import { addPartyToVoucher } from '../partyOnVoucher';
import { blankVoucherLine, type VoucherLineRecord, type VoucherMaster } from '../records';
import { settleBill } from '../settleBill';
import { VoucherProvider, useVoucher } from '../VoucherProvider';
import { updateAllItemsIn } from '../voucherActions';
import { useVoucherPrint } from '../useVoucherPrint';
import { CustomerPanel } from './CustomerPanel';
import { EditInvoiceDetailsDialog } from './EditInvoiceDetailsDialog';
import { SalesDetailsPanel } from './SalesDetailsPanel';
import { SalesItemPicker } from './SalesItemPicker';
import { buildSalesLine, type LineEntry } from './lineEntry';
import { SalesLineEditor } from './SalesLineEditor';
import { SettleBillDialog, type SettleNext } from './SettleBillDialog';
import '../vouchers.css';

export const DINE_IN = 105;
export const TAKE_AWAY = 102;

/** The sales type a route path stands for. */
export const salesTypeOf = (path: string): number => (path.replace(/\/+$/, '').endsWith('/105') ? DINE_IN : TAKE_AWAY);

export const LINE_NOT_SAVED = 'The line was not saved.';

/** Where SAVE AND EXIT goes when the invoice is the window's first page. */
const LEAVE_TO = '/app/home/01';

/** "DINE-IN #2025-26/4" once numbered, "DINE-IN (NEW)" before; "SALES" for a voucher that did not load. */
export function salesTitle(master: Pick<VoucherMaster, 'vch_type_name' | 'vch_no' | 'sl_no'>, loadFailed: boolean): string {
  const name = text(master.vch_type_name);
  if (loadFailed) return 'SALES';
  if (num(master.sl_no) > 0 && text(master.vch_no) !== '') return `${name} #${text(master.vch_no)}`;
  return `${name || 'SALES'} (NEW)`;
}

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
  const { master, items, readOnly, loadFailed, error, context: v } = useVoucher();
  const leave = useLeaveTo(LEAVE_TO);
  const [preparing, setPreparing] = useState(true);

  const [picked, setPicked] = useState<PriceRow | null>(null);
  const [picks, setPicks] = useState(0);
  const [lineBusy, setLineBusy] = useState(false);
  const [lineError, setLineError] = useState('');
  const [dialog, setDialog] = useState<Dialog>('none');
  const printing = useVoucherPrint();

  useEffect(() => {
    let live = true;
    setPreparing(true);
    void (async () => {
      await v.init(type);
      await v.loadData();
      if (live) setPreparing(false);
    })();
    return () => {
      live = false;
    };
    // Again whenever the route names another voucher (the provider then holds a new context).
  }, [v, id, type]);

  const pick = (row: PriceRow) => {
    v.setCurrentInv(row);
    v.setCurrentItem(blankVoucherLine());
    setPicked(row);
    setPicks((n) => n + 1);
    setLineError('');
  };

  const saveLine = async (entry: LineEntry) => {
    if (!picked || lineBusy) return;
    setLineBusy(true);
    setLineError('');
    try {
      const line = buildSalesLine(blankVoucherLine(), master, picked, entry);
      if ((await v.addItem(master, line)) > 0) setPicked(null);
      else setLineError(v.getState().error || LINE_NOT_SAVED);
    } finally {
      setLineBusy(false);
    }
  };

  const settle = async (header: VoucherMaster, customer: Record<string, unknown> | null, next: SettleNext): Promise<string> => {
    const failed = await settleBill(v, header, customer);
    if (failed !== '') return failed;
    // The stored bill has just been drawn under the dialog; the dialog goes in that same frame
    // rather than a frame later, since every frame under its blurred layer costs a full repaint.
    flushSync(() => setDialog('none'));
    if (next === 'exit') leave();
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

  if (preparing) {
    return (
      <div className="pw-page pw-vch-page" data-page="SalesVoucherPage">
        <div className="pw-stk-preparing">PREPARING SALES VOUCHER...</div>
      </div>
    );
  }

  const locked = readOnly || loadFailed;
  const close = () => setDialog('none');
  return (
    <div className="pw-page pw-vch-page" data-page="SalesVoucherPage" data-state={loadFailed ? 'failed' : readOnly ? 'deleted' : 'open'}>
      <PageHeader icon={RupeeBadgeIcon} breadcrumb="Vouchers / Sales" title={salesTitle(master, loadFailed)} />
      <div className="pw-vch-body">
        <div className="pw-vch-main">
          <SalesItemPicker onPick={pick} disabled={locked} />
          {error !== '' && !(picked && !locked) && <Alert variant="error" message={error} />}
          {picked && !locked && (
            <SalesLineEditor
              item={picked}
              master={master}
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
          <CustomerPanel master={master} hasLines={items.length > 0 && !locked} onAddParty={() => setDialog('party')} onEdit={() => setDialog('details')} />
          <SalesDetailsPanel master={master} />
        </div>
      </div>
      <FooterBar className="pw-vch-footer">
        <StatItem label="TOTAL ITEMS" value={items.length} />
        <span className="pw-vch-footer-space" />
        <Button variant="outline" name="view-kots" disabled={loadFailed} onClick={() => void navigate(`/kot/${encodeURIComponent(master.id)}/kotgrps`)}>
          {' VIEW KOTs'}
        </Button>
        <Button variant="outline" name="discount" disabled={locked} onClick={() => setDialog('discount')}>
          {' DISCOUNT'}
        </Button>
        <Button variant="primary" name="settle" disabled={locked} onClick={() => setDialog('settle')}>
          {' SETTLE BILL'}
        </Button>
        <Checkbox label="Preview" name="preview" checked={printing.preview} onChange={(e) => printing.setPreview(e.target.checked)} />
        <Button variant="primary" name="print" isLoading={printing.printing} disabled={printing.printing || loadFailed} onClick={() => void printing.print(master.id)}>
          {' PRINT'}
        </Button>
      </FooterBar>

      <AddPartyDialog open={dialog === 'party'} onClose={close} group={accountGroup(AccountGroupIds.SUNDRY_DEBTOR)} onSave={(l) => addPartyToVoucher(v, l)} />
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
