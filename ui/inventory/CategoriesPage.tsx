// "/items/0/catlist": groups and categories in one list, with the category
// dialog for adding and editing and a soft delete.
import { useMemo, useState } from 'react';
import { EditIcon, EyeIcon, FolderTreeIcon, LayersIcon, PlusIcon, TrashIcon } from '../frame/icons';
import { Button, ConfirmDialog, StatItem, type GridColumn } from '../frame/kit';
import { deactivateCategory, listCategories } from './categories';
import { CategoryDialog } from './CategoryDialog';
import { actionColumn, InventoryListFrame } from './InventoryListFrame';
import { distinctCount, searchRows } from './listSearch';
import { text, type CategoryRecord } from './records';
import { useDeleteConfirm } from './useDeleteConfirm';
import { useListRows } from './useListRows';

export function CategoriesPage() {
  const { rows, reload } = useListRows(listCategories);
  const [search, setSearch] = useState('');
  const [dialogOpen, setDialogOpen] = useState(false);
  const [dialogId, setDialogId] = useState<string | null>(null);
  const removal = useDeleteConfirm(deactivateCategory, reload);

  const shown = useMemo(() => searchRows(rows, search, ['cat_name', 'p_name']), [rows, search]);

  const openDialog = (id: string | null) => {
    setDialogId(id);
    setDialogOpen(true);
  };

  const columns: GridColumn<CategoryRecord>[] = [
    { name: '#', selector: (_row, i) => i + 1, width: '60px' },
    { name: 'CATEGORY NAME', selector: (row) => text(row.cat_name), grow: 2 },
    {
      name: 'DESCRIPTION',
      grow: 2,
      // Two lines at most, so the row's actions stay in reach; the whole text on hover.
      cell: (row) => (
        <span className="pw-clamp-2" title={text(row.cat_desc)}>
          {text(row.cat_desc) || '---'}
        </span>
      ),
    },
    { name: 'GROUP NAME', selector: (row) => text(row.p_name), grow: 1 },
    actionColumn(
      (row) => [
        { label: 'Edit Category', icon: <EditIcon size={16} />, onClick: () => openDialog(text(row.id)) },
        { label: 'View Details', icon: <EyeIcon size={16} />, onClick: () => openDialog(text(row.id)) },
        // Copying a category is not offered yet.
        { label: 'Duplicate', icon: <LayersIcon size={16} />, disabled: true },
        { divider: true },
        { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', onClick: () => removal.ask(text(row.id)) },
      ],
      '80px',
    ),
  ];

  return (
    <InventoryListFrame
      page="CategoriesPage"
      icon={FolderTreeIcon}
      title="Item Categories"
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search by Category or Group..."
      actions={
        <Button variant="primary" onClick={() => openDialog(null)}>
          <PlusIcon size={16} /> ADD CATEGORY
        </Button>
      }
      columns={columns}
      rows={shown}
      figures={
        <>
          <StatItem label="TOTAL CATEGORIES" value={shown.length} />
          <StatItem label="GROUPS" value={distinctCount(shown, 'p_name')} />
        </>
      }
      // The category list has no export or print of its own yet.
      unavailableTitle="Not available for categories"
    >
      <CategoryDialog open={dialogOpen} setOpen={setDialogOpen} id={dialogId} afterSave={() => void reload()} />
      <ConfirmDialog {...removal.dialog} title="Delete Category" message="Are you sure you want to delete this category?" />
    </InventoryListFrame>
  );
}
