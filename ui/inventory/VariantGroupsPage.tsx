// "/items/0/variants": the variant names price rows can carry, in any state.
import { useMemo, useState } from 'react';
import { EyeIcon, PlusIcon, ShapesIcon } from '../frame/icons';
import { Button, IconButton, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { AddVariantGroupDialog } from './AddVariantGroupDialog';
import { listVariantGroups } from './categories';
import { InventoryListFrame } from './InventoryListFrame';
import { text, type CategoryRecord } from './records';
import { pricingOnCount, searchVariants, variantExport, yesNo } from './smallLists';
import { useListRows } from './useListRows';

const EXPORT = { filename: 'variant_groups', records: variantExport };

const Pill = ({ flag }: { flag: unknown }) => <span className={flag === 'Y' ? 'pw-inv-pill pw-on' : 'pw-inv-pill'}>{yesNo(flag)}</span>;

export function VariantGroupsPage() {
  const navigate = useNavigate();
  const { rows, reload } = useListRows(listVariantGroups);
  const [search, setSearch] = useState('');
  const [dialogOpen, setDialogOpen] = useState(false);

  const shown = useMemo(() => searchVariants(rows, search), [rows, search]);

  const columns: GridColumn<CategoryRecord>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '60px' },
    { name: 'VARIANT NAME', grow: 1, cell: (row) => <strong>{text(row.cat_name)}</strong> },
    { name: 'DESCRIPTION', selector: (row) => text(row.cat_desc) || '---', grow: 1 },
    { name: 'PRICING', width: '100px', center: true, cell: (row) => <Pill flag={row.pricing} /> },
    { name: 'STOCK', width: '100px', center: true, cell: (row) => <Pill flag={row.stock} /> },
    {
      name: 'VIEW',
      actions: true,
      width: '60px',
      center: true,
      cell: (row) => (
        <IconButton icon={EyeIcon} size="sm" variant="ghost" color="blue" aria-label="View variant" title="View" onClick={() => navigate(`/itemvar/${encodeURIComponent(text(row.id))}/save`)} />
      ),
    },
  ];

  return (
    <InventoryListFrame
      page="VariantGroupsPage"
      icon={ShapesIcon}
      title="Variant Groups"
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Variant Name..."
      actions={
        <Button variant="primary" onClick={() => setDialogOpen(true)}>
          <PlusIcon size={16} /> NEW VARIANT
        </Button>
      }
      columns={columns}
      rows={shown}
      figures={
        <>
          <StatItem label="TOTAL GROUPS" value={shown.length} />
          <StatItem label="PRICING ON" value={pricingOnCount(shown)} />
        </>
      }
      exportAs={EXPORT}
    >
      <AddVariantGroupDialog open={dialogOpen} setOpen={setDialogOpen} afterAdd={() => void reload()} />
    </InventoryListFrame>
  );
}
