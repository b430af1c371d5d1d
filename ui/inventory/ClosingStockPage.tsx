// "/items/0/closing": the stock register of every live price row as stored,
// with its filters, totals, export, print and the rebuild from vouchers.
import { useMemo, useState } from 'react';
import { formatAmount } from '../db/formats';
import { ActivityIcon, BoxesIcon, ChevronDownIcon, EditIcon, EyeIcon, RefreshIcon, RupeeIcon } from '../frame/icons';
import { AmountChip, Button, Checkbox, DropdownMenu, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { PrintTemplates } from '../print/templateStore';
import { ITEM_TYPE_FILTERS, isNegative, itemsOf, kindLabel, stockExport, stockPrint, stockQty, stockTotals, type StockRow } from './closingStock';
import { actionColumn, InventoryListFrame } from './InventoryListFrame';
import { text } from './records';
import { StockReconcileDialog } from './StockReconcileDialog';
import { reconcileItemStock } from './stockReconcile';
import { useClosingStock } from './useClosingStock';

const EXPORT = { filename: 'closing_stock', records: stockExport };
const PRINT = { template: PrintTemplates.CLOSING_STOCK, data: stockPrint };

export function ClosingStockPage() {
  const navigate = useNavigate();
  const stock = useClosingStock();
  const { rows, shown, viewAll } = stock;
  const [reconcileOpen, setReconcileOpen] = useState(false);

  const totals = useMemo(() => stockTotals(shown), [shown]);
  // The dialog reconciles every loaded item, whatever the kind filter shows.
  const toReconcile = useMemo(() => (reconcileOpen ? itemsOf(rows) : []), [reconcileOpen, rows]);

  const reconcileRow = async (row: StockRow) => {
    await reconcileItemStock(text(row.item_id));
    await viewAll();
  };

  const columns: GridColumn<StockRow>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '50px' },
    { name: 'ITEM CODE', selector: (row) => text(row.item_code), width: '100px' },
    { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
    { name: 'VARIANT', selector: (row) => text(row.variant_name), width: '100px' },
    { name: 'CATEGORY', selector: (row) => text(row.cat_name), width: '160px' },
    { name: 'OPENING', selector: (row) => stockQty(row, 'opening_stock'), width: '110px', right: true },
    { name: 'INWARD', selector: (row) => stockQty(row, 'inward_stock'), width: '110px', right: true },
    { name: 'OUTWARD', selector: (row) => stockQty(row, 'outward_stock'), width: '110px', right: true },
    {
      name: 'CLOSING',
      width: '120px',
      right: true,
      cell: (row) => <span className={isNegative(row) ? 'pw-inv-negative' : undefined}>{stockQty(row, 'closing_stock')}</span>,
    },
    { name: 'RATE', selector: (row) => formatAmount(row.cost_excl_tax), width: '90px', right: true },
    { name: 'VALUE', selector: (row) => formatAmount(row.closing_value), width: '110px', right: true },
    actionColumn((row) => {
      const itemId = encodeURIComponent(text(row.item_id));
      return [
        { label: 'Transactions', icon: <ActivityIcon size={16} />, onClick: () => navigate(`/items/${itemId}/stkio`) },
        { label: 'Edit Item', icon: <EditIcon size={16} />, onClick: () => navigate(`/items/${itemId}/save`) },
        { label: 'Change Price', icon: <RupeeIcon size={16} />, onClick: () => navigate(`/items/${itemId}/pricing`) },
        { divider: true },
        { label: 'Reconcile Stock', icon: <RefreshIcon size={16} />, onClick: () => void reconcileRow(row) },
      ];
    }),
  ];

  return (
    <InventoryListFrame
      page="ClosingStockPage"
      icon={BoxesIcon}
      breadcrumb="Inventory / Stock"
      title="Closing Stock"
      search={stock.search}
      setSearch={(t) => void stock.setSearch(t)}
      searchPlaceholder="Search by Item Name..."
      toolbarClassName="pw-inv-wrap-toolbar"
      actions={
        <>
          <Checkbox label="Negative Only" variant="outline" size="sm" checked={stock.negativeOnly} onChange={(e) => stock.setNegativeOnly(e.target.checked)} />
          <Checkbox label="Hide Zero" variant="outline" size="sm" checked={stock.hideZero} onChange={(e) => stock.setHideZero(e.target.checked)} />
          <DropdownMenu
            trigger={
              <Button variant="outline">
                {kindLabel(stock.kind)} <ChevronDownIcon size={14} />
              </Button>
            }
            options={ITEM_TYPE_FILTERS.map((f) => ({ label: f.label, checked: f.value === stock.kind, onClick: () => stock.setKind(f.value) }))}
          />
          <Button variant="secondary" onClick={() => void viewAll()}>
            <EyeIcon size={16} /> VIEW ALL
          </Button>
          <Button variant="primary" onClick={() => setReconcileOpen(true)}>
            <RefreshIcon size={16} /> RECONCILE
          </Button>
        </>
      }
      columns={columns}
      rows={shown}
      figures={
        <>
          <StatItem label="TOTAL ITEMS" value={totals.count} />
          <span className="pw-inv-divider" />
          <StatItem label="NEGATIVE" value={totals.negative} color="red" />
          <AmountChip label="STOCK VALUE" value={totals.value} />
        </>
      }
      exportAs={EXPORT}
      printAs={PRINT}
    >
      <StockReconcileDialog open={reconcileOpen} items={toReconcile} onClose={() => setReconcileOpen(false)} onDone={() => void viewAll()} />
    </InventoryListFrame>
  );
}
