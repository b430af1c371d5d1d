// "/items/0/bom": the live recipes, by dish name.
import { useEffect, useMemo, useState } from 'react';
import { ExportDialog } from '../frame/export/ExportDialog';
import { ChefHatIcon, DownloadIcon, EditIcon, EyeIcon, MoreVerticalIcon, PlusIcon, PrinterIcon } from '../frame/icons';
import { ActionMenu, Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { listRecipes, type RecipeHeader } from './recipes';
import { text } from './records';
import { recipeExport, searchRecipes } from './smallLists';
import './inventory.css';

export function BomListPage() {
  const navigate = useNavigate();
  const [rows, setRows] = useState<RecipeHeader[]>([]);
  const [search, setSearch] = useState('');
  const [exportOpen, setExportOpen] = useState(false);

  useEffect(() => {
    let live = true;
    void listRecipes().then((found) => live && setRows(found));
    return () => {
      live = false;
    };
  }, []);

  const shown = useMemo(() => searchRecipes(rows, search), [rows, search]);
  const exported = useMemo(() => (exportOpen ? recipeExport(shown) : []), [exportOpen, shown]);
  const open = (row: RecipeHeader) => navigate(`/items/bom/${encodeURIComponent(text(row.id))}/save`);

  const columns: GridColumn<RecipeHeader>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '50px' },
    { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
    { name: 'QNTY', selector: (row) => text(row.qnty), width: '100px', right: true },
    { name: 'UNIT', selector: (row) => text(row.unit), width: '100px' },
    {
      name: 'ACTION',
      width: '60px',
      center: true,
      cell: (row) => (
        <ActionMenu
          trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />}
          options={[
            { label: 'Edit BOM', icon: <EditIcon size={16} />, onClick: () => open(row) },
            { label: 'View', icon: <EyeIcon size={16} />, onClick: () => open(row) },
          ]}
        />
      ),
    },
  ];

  return (
    <div className="pw-inv-page" data-page="BomListPage">
      <PageHeader icon={ChefHatIcon} breadcrumb="Inventory / Items" title="BOM Master" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Item Name...">
        <Button variant="primary" onClick={() => navigate('/items/bom/n/save')}>
          <PlusIcon size={16} /> NEW BOM
        </Button>
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL BOM" value={shown.length} />
        <span className="pw-inv-space" />
        <Button variant="outline" onClick={() => setExportOpen(true)}>
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" disabled>
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      <ExportDialog isOpen={exportOpen} onClose={() => setExportOpen(false)} data={exported} defaultFilename="bom_list" />
    </div>
  );
}
