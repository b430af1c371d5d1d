// "/items/0/list": every live price row, so an item with three variants
// shows three lines; search, row actions, export and print.
import { useMemo, useState } from 'react';
import { formatAmount } from '../db/formats';
import { ActivityIcon, EditIcon, EyeIcon, PackageIcon, PlusIcon, RupeeIcon, TrashIcon } from '../frame/icons';
import { Button, ConfirmDialog, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { PrintTemplates } from '../print/templateStore';
import { actionColumn, InventoryListFrame } from './InventoryListFrame';
import { exportRecords, printRecord, searchItemRows, variantColumn } from './itemList';
import { listPriceRows } from './items';
import { deactivateItem } from './itemWriters';
import { text, type PriceRow } from './records';
import { useDeleteConfirm } from './useDeleteConfirm';
import { useListRows } from './useListRows';

const money = (value: unknown) => formatAmount(value as number);
const EXPORT = { filename: 'item_list', records: exportRecords };
const PRINT = { template: PrintTemplates.LIST_OF_ITEMS, data: printRecord };

export function ItemListPage() {
  const navigate = useNavigate();
  const { rows, reload } = useListRows(listPriceRows);
  const [search, setSearch] = useState('');
  const removal = useDeleteConfirm(deactivateItem, reload);

  const shown = useMemo(() => searchItemRows(rows, search), [rows, search]);

  const columns: GridColumn<PriceRow>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '50px' },
    { name: 'ITEM CODE', selector: (row) => text(row.item_code), width: '100px' },
    { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
    { name: 'VARIANT', selector: variantColumn, width: '200px' },
    { name: 'TYPE', selector: (row) => text(row.item_type_name), width: '200px' },
    { name: 'CATEGORY', selector: (row) => text(row.cat_name), width: '200px' },
    { name: 'MRP', selector: (row) => money(row.mrp), width: '80px', right: true },
    { name: 'GST %', selector: (row) => money(row.gst_p), width: '80px', right: true },
    { name: 'PRICE', selector: (row) => money(row.price_incl_tax), width: '80px', right: true },
    actionColumn((row) => {
      const itemId = encodeURIComponent(text(row.item_id));
      return [
        { label: 'Edit Item', icon: <EditIcon size={16} />, onClick: () => navigate(`/items/${itemId}/save`) },
        { label: 'Transactions', icon: <ActivityIcon size={16} />, onClick: () => navigate(`/items/${itemId}/stkio`) },
        { label: 'View', icon: <EyeIcon size={16} />, onClick: () => navigate(`/items/${itemId}/save`) },
        { label: 'Change Price', icon: <RupeeIcon size={16} />, onClick: () => navigate(`/items/${itemId}/pricing`) },
        { divider: true },
        { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', onClick: () => removal.ask(text(row.item_id)) },
      ];
    }),
  ];

  return (
    <InventoryListFrame
      page="ItemListPage"
      icon={PackageIcon}
      title="Product Inventory"
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Item Name or Code..."
      actions={
        <Button variant="primary" onClick={() => navigate('/items/n/save')}>
          <PlusIcon size={16} /> NEW ITEM
        </Button>
      }
      columns={columns}
      rows={shown}
      figures={<StatItem label="TOTAL ITEMS" value={shown.length} />}
      exportAs={EXPORT}
      printAs={PRINT}
    >
      <ConfirmDialog {...removal.dialog} title="Delete Item" message="Are you sure you want to delete this item? This action cannot be undone." />
    </InventoryListFrame>
  );
}
