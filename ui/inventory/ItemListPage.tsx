// "/items/0/list": every live price row, so an item with three variants
// shows three lines; search, row actions, export and print.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { formatAmount } from '../db/formats';
import { ExportDialog } from '../frame/export/ExportDialog';
import { ActivityIcon, DownloadIcon, EditIcon, EyeIcon, MoreVerticalIcon, PackageIcon, PlusIcon, PrinterIcon, RupeeIcon, TrashIcon } from '../frame/icons';
import { ActionMenu, Button, ConfirmDialog, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { PrintPreviewDialog } from '../print/PrintPreviewDialog';
import { PrintTemplates } from '../print/templateStore';
import { exportRecords, printRecord, searchItemRows, variantColumn } from './itemList';
import { listPriceRows } from './items';
import { deactivateItem } from './itemWriters';
import { text, type PriceRow } from './records';
import './inventory.css';

const money = (value: unknown) => formatAmount(value as number);

export function ItemListPage() {
  const navigate = useNavigate();
  const [rows, setRows] = useState<PriceRow[]>([]);
  const [search, setSearch] = useState('');
  const [toDelete, setToDelete] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);
  const [printOpen, setPrintOpen] = useState(false);

  const load = useCallback(async () => setRows(await listPriceRows()), []);
  useEffect(() => {
    void load();
  }, [load]);

  const shown = useMemo(() => searchItemRows(rows, search), [rows, search]);
  const exported = useMemo(() => exportRecords(shown), [shown]);
  const printed = useMemo(() => printRecord(shown), [shown]);

  const confirmDelete = async () => {
    if (toDelete === null) return;
    setDeleting(true);
    try {
      await deactivateItem(toDelete);
    } finally {
      setDeleting(false);
      setToDelete(null);
    }
    await load();
  };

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
    {
      name: 'ACTION',
      width: '60px',
      center: true,
      cell: (row) => {
        const itemId = encodeURIComponent(text(row.item_id));
        return (
          <ActionMenu
            trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />}
            options={[
              { label: 'Edit Item', icon: <EditIcon size={16} />, onClick: () => navigate(`/items/${itemId}/save`) },
              { label: 'Transactions', icon: <ActivityIcon size={16} />, onClick: () => navigate(`/items/${itemId}/stkio`) },
              { label: 'View', icon: <EyeIcon size={16} />, onClick: () => navigate(`/items/${itemId}/save`) },
              { label: 'Change Price', icon: <RupeeIcon size={16} />, onClick: () => navigate(`/items/${itemId}/pricing`) },
              { divider: true },
              { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', onClick: () => setToDelete(text(row.item_id)) },
            ]}
          />
        );
      },
    },
  ];

  return (
    <div className="pw-inv-page" data-page="ItemListPage">
      <PageHeader icon={PackageIcon} breadcrumb="Inventory / Items" title="Product Inventory" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Item Name or Code...">
        <Button variant="primary" onClick={() => navigate('/items/n/save')}>
          <PlusIcon size={16} /> NEW ITEM
        </Button>
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL ITEMS" value={shown.length} />
        <span className="pw-inv-space" />
        <Button variant="outline" onClick={() => setExportOpen(true)}>
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" onClick={() => setPrintOpen(true)}>
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      <ConfirmDialog
        isOpen={toDelete !== null}
        onClose={() => !deleting && setToDelete(null)}
        title="Delete Item"
        message="Are you sure you want to delete this item? This action cannot be undone."
        confirmText="Delete"
        variant="danger"
        isLoading={deleting}
        onConfirm={() => void confirmDelete()}
      />
      <ExportDialog isOpen={exportOpen} onClose={() => setExportOpen(false)} data={exported} defaultFilename="item_list" />
      <PrintPreviewDialog isOpen={printOpen} onClose={() => setPrintOpen(false)} data={printed} templateFile={PrintTemplates.LIST_OF_ITEMS} />
    </div>
  );
}
