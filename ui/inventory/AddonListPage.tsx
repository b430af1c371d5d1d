// "/items/0/addons": the live add-ons with their groups and prices.
import { useEffect, useMemo, useState } from 'react';
import { formatAmount } from '../db/formats';
import { ExportDialog } from '../frame/export/ExportDialog';
import { DownloadIcon, EyeIcon, LayersIcon, PlusIcon, PrinterIcon } from '../frame/icons';
import { Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { listAddonPriceRows } from './items';
import { text, type PriceRow } from './records';
import { addonExport, addonGroupCount, searchAddons } from './smallLists';
import './inventory.css';

export function AddonListPage() {
  const navigate = useNavigate();
  const [rows, setRows] = useState<PriceRow[]>([]);
  const [search, setSearch] = useState('');
  const [exportOpen, setExportOpen] = useState(false);

  useEffect(() => {
    let live = true;
    void listAddonPriceRows().then((found) => live && setRows(found));
    return () => {
      live = false;
    };
  }, []);

  const shown = useMemo(() => searchAddons(rows, search), [rows, search]);
  const exported = useMemo(() => (exportOpen ? addonExport(shown) : []), [exportOpen, shown]);

  const columns: GridColumn<PriceRow>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '60px' },
    { name: 'ADDON NAME', grow: 1, cell: (row) => <strong>{text(row.item_name)}</strong> },
    { name: 'GROUP', selector: (row) => text(row.cat_name), width: '150px' },
    { name: 'MRP', selector: (row) => formatAmount(row.mrp), width: '100px', right: true },
    { name: 'GST %', selector: (row) => `${formatAmount(row.gst_p)}%`, width: '80px', right: true },
    { name: 'PRICE', width: '100px', right: true, cell: (row) => <strong>₹{formatAmount(row.price_incl_tax)}</strong> },
    {
      name: 'VIEW',
      width: '60px',
      center: true,
      cell: (row) => (
        <IconButton icon={EyeIcon} size="sm" variant="ghost" color="blue" aria-label="View add-on" title="View" onClick={() => navigate(`/itemaddon/${encodeURIComponent(text(row.item_id))}/save`)} />
      ),
    },
  ];

  return (
    <div className="pw-inv-page" data-page="AddonListPage">
      <PageHeader icon={LayersIcon} breadcrumb="Inventory / Items" title="Add-on Inventory" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Add-on Name or Group...">
        <Button variant="primary" onClick={() => navigate('/itemaddon/n/save')}>
          <PlusIcon size={16} /> NEW ADD-ON
        </Button>
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL ADD-ONS" value={shown.length} />
        <StatItem label="GROUPS" value={addonGroupCount(shown)} />
        <span className="pw-inv-space" />
        <Button variant="outline" onClick={() => setExportOpen(true)}>
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" disabled>
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      <ExportDialog isOpen={exportOpen} onClose={() => setExportOpen(false)} data={exported} defaultFilename="addon_list" />
    </div>
  );
}
