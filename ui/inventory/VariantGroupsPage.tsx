// "/items/0/variants": the variant names price rows can carry, in any state.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { ExportDialog } from '../frame/export/ExportDialog';
import { DownloadIcon, EyeIcon, PlusIcon, PrinterIcon, ShapesIcon } from '../frame/icons';
import { Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { AddVariantGroupDialog } from './AddVariantGroupDialog';
import { listVariantGroups } from './categories';
import { text, type CategoryRecord } from './records';
import { pricingOnCount, searchVariants, variantExport, yesNo } from './smallLists';
import './inventory.css';

const Pill = ({ flag }: { flag: unknown }) => <span className={flag === 'Y' ? 'pw-inv-pill pw-on' : 'pw-inv-pill'}>{yesNo(flag)}</span>;

export function VariantGroupsPage() {
  const navigate = useNavigate();
  const [rows, setRows] = useState<CategoryRecord[]>([]);
  const [search, setSearch] = useState('');
  const [dialogOpen, setDialogOpen] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);

  const load = useCallback(async () => setRows(await listVariantGroups()), []);
  useEffect(() => {
    void load();
  }, [load]);

  const shown = useMemo(() => searchVariants(rows, search), [rows, search]);
  const exported = useMemo(() => (exportOpen ? variantExport(shown) : []), [exportOpen, shown]);

  const columns: GridColumn<CategoryRecord>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '60px' },
    { name: 'VARIANT NAME', grow: 1, cell: (row) => <strong>{text(row.cat_name)}</strong> },
    { name: 'DESCRIPTION', selector: (row) => text(row.cat_desc) || '---', grow: 1 },
    { name: 'PRICING', width: '100px', center: true, cell: (row) => <Pill flag={row.pricing} /> },
    { name: 'STOCK', width: '100px', center: true, cell: (row) => <Pill flag={row.stock} /> },
    {
      name: 'VIEW',
      width: '60px',
      center: true,
      cell: (row) => (
        <IconButton icon={EyeIcon} size="sm" variant="ghost" color="blue" aria-label="View variant" title="View" onClick={() => navigate(`/itemvar/${encodeURIComponent(text(row.id))}/save`)} />
      ),
    },
  ];

  return (
    <div className="pw-inv-page" data-page="VariantGroupsPage">
      <PageHeader icon={ShapesIcon} breadcrumb="Inventory / Items" title="Variant Groups" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Variant Name...">
        <Button variant="primary" onClick={() => setDialogOpen(true)}>
          <PlusIcon size={16} /> NEW VARIANT
        </Button>
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL GROUPS" value={shown.length} />
        <StatItem label="PRICING ON" value={pricingOnCount(shown)} />
        <span className="pw-inv-space" />
        <Button variant="outline" onClick={() => setExportOpen(true)}>
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" disabled>
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      <AddVariantGroupDialog open={dialogOpen} setOpen={setDialogOpen} afterAdd={() => void load()} />
      <ExportDialog isOpen={exportOpen} onClose={() => setExportOpen(false)} data={exported} defaultFilename="variant_groups" />
    </div>
  );
}
