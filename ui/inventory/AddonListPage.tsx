// "/items/0/addons": the live add-ons with their groups and prices.
import { useMemo, useState } from 'react';
import { formatAmount } from '../db/formats';
import { EyeIcon, LayersIcon, PlusIcon } from '../frame/icons';
import { Button, IconButton, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { InventoryListFrame } from './InventoryListFrame';
import { listAddonPriceRows } from './items';
import { text, type PriceRow } from './records';
import { addonExport, addonGroupCount, searchAddons } from './smallLists';
import { useListRows } from './useListRows';

const EXPORT = { filename: 'addon_list', records: addonExport };

export function AddonListPage() {
  const navigate = useNavigate();
  const { rows } = useListRows(listAddonPriceRows);
  const [search, setSearch] = useState('');

  const shown = useMemo(() => searchAddons(rows, search), [rows, search]);

  const columns: GridColumn<PriceRow>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '60px' },
    { name: 'ADDON NAME', grow: 1, cell: (row) => <strong>{text(row.item_name)}</strong> },
    { name: 'GROUP', selector: (row) => text(row.cat_name), width: '150px' },
    { name: 'MRP', selector: (row) => formatAmount(row.mrp), width: '100px', right: true },
    { name: 'GST %', selector: (row) => `${formatAmount(row.gst_p)}%`, width: '80px', right: true },
    { name: 'PRICE', width: '100px', right: true, cell: (row) => <strong>₹{formatAmount(row.price_incl_tax)}</strong> },
    {
      name: 'VIEW',
      actions: true,
      width: '60px',
      center: true,
      cell: (row) => (
        <IconButton icon={EyeIcon} size="sm" variant="ghost" color="blue" aria-label="View add-on" title="View" onClick={() => navigate(`/itemaddon/${encodeURIComponent(text(row.item_id))}/save`)} />
      ),
    },
  ];

  return (
    <InventoryListFrame
      page="AddonListPage"
      icon={LayersIcon}
      title="Add-on Inventory"
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Add-on Name or Group..."
      actions={
        <Button variant="primary" onClick={() => navigate('/itemaddon/n/save')}>
          <PlusIcon size={16} /> NEW ADD-ON
        </Button>
      }
      columns={columns}
      rows={shown}
      figures={
        <>
          <StatItem label="TOTAL ADD-ONS" value={shown.length} />
          <StatItem label="GROUPS" value={addonGroupCount(shown)} />
        </>
      }
      exportAs={EXPORT}
    />
  );
}
