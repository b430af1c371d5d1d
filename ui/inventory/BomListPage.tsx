// "/items/0/bom": the live recipes, by dish name.
import { useMemo, useState } from 'react';
import { ChefHatIcon, EditIcon, EyeIcon, PlusIcon } from '../frame/icons';
import { Button, StatItem, type GridColumn } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { actionColumn, InventoryListFrame } from './InventoryListFrame';
import { listRecipes, type RecipeHeader } from './recipes';
import { text } from './records';
import { recipeExport, searchRecipes } from './smallLists';
import { useListRows } from './useListRows';

const EXPORT = { filename: 'bom_list', records: recipeExport };

export function BomListPage() {
  const navigate = useNavigate();
  const { rows } = useListRows(listRecipes);
  const [search, setSearch] = useState('');

  const shown = useMemo(() => searchRecipes(rows, search), [rows, search]);
  const open = (row: RecipeHeader) => navigate(`/items/bom/${encodeURIComponent(text(row.id))}/save`);

  const columns: GridColumn<RecipeHeader>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '50px' },
    { name: 'ITEM NAME', selector: (row) => text(row.item_name), grow: 1 },
    { name: 'QNTY', selector: (row) => text(row.qnty), width: '100px', right: true },
    { name: 'UNIT', selector: (row) => text(row.unit), width: '100px' },
    actionColumn((row) => [
      { label: 'Edit BOM', icon: <EditIcon size={16} />, onClick: () => open(row) },
      { label: 'View', icon: <EyeIcon size={16} />, onClick: () => open(row) },
    ]),
  ];

  return (
    <InventoryListFrame
      page="BomListPage"
      icon={ChefHatIcon}
      title="BOM Master"
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Item Name..."
      actions={
        <Button variant="primary" onClick={() => navigate('/items/bom/n/save')}>
          <PlusIcon size={16} /> NEW BOM
        </Button>
      }
      columns={columns}
      rows={shown}
      figures={<StatItem label="TOTAL BOM" value={shown.length} />}
      exportAs={EXPORT}
    />
  );
}
