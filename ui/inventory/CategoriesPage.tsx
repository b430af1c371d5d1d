// "/items/0/catlist": groups and categories in one list, with the category
// dialog for adding and editing and a soft delete.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { DownloadIcon, EditIcon, EyeIcon, FolderTreeIcon, LayersIcon, MoreVerticalIcon, PlusIcon, PrinterIcon, TrashIcon } from '../frame/icons';
import { ActionMenu, Button, ConfirmDialog, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../frame/kit';
import { deactivateCategory, listCategories } from './categories';
import { CategoryDialog } from './CategoryDialog';
import { distinctCount, searchRows } from './listSearch';
import { text, type CategoryRecord } from './records';
import './inventory.css';

export function CategoriesPage() {
  const [rows, setRows] = useState<CategoryRecord[]>([]);
  const [search, setSearch] = useState('');
  const [dialogOpen, setDialogOpen] = useState(false);
  const [dialogId, setDialogId] = useState<string | null>(null);
  const [toDelete, setToDelete] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);

  const load = useCallback(async () => setRows(await listCategories()), []);
  useEffect(() => {
    void load();
  }, [load]);

  const shown = useMemo(() => searchRows(rows, search, ['cat_name', 'p_name']), [rows, search]);

  const openDialog = (id: string | null) => {
    setDialogId(id);
    setDialogOpen(true);
  };

  const confirmDelete = async () => {
    if (toDelete === null) return;
    setDeleting(true);
    try {
      await deactivateCategory(toDelete);
      await load();
    } finally {
      setDeleting(false);
      setToDelete(null);
    }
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
    {
      name: 'ACTION',
      width: '80px',
      center: true,
      cell: (row) => (
        <ActionMenu
          trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />}
          options={[
            { label: 'Edit Category', icon: <EditIcon size={16} />, onClick: () => openDialog(text(row.id)) },
            { label: 'View Details', icon: <EyeIcon size={16} />, onClick: () => openDialog(text(row.id)) },
            // Copying a category is not offered yet.
            { label: 'Duplicate', icon: <LayersIcon size={16} />, disabled: true },
            { divider: true },
            { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', onClick: () => setToDelete(text(row.id)) },
          ]}
        />
      ),
    },
  ];

  return (
    <div className="pw-inv-page" data-page="CategoriesPage">
      <PageHeader icon={FolderTreeIcon} breadcrumb="Inventory / Items" title="Item Categories" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Category or Group...">
        <Button variant="primary" onClick={() => openDialog(null)}>
          <PlusIcon size={16} /> ADD CATEGORY
        </Button>
      </SearchToolbar>
      <div className="pw-inv-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL CATEGORIES" value={shown.length} />
        <StatItem label="GROUPS" value={distinctCount(shown, 'p_name')} />
        <span className="pw-inv-space" />
        {/* The category list has no export or print of its own yet. */}
        <Button variant="outline" disabled title="Not available for categories">
          <DownloadIcon size={16} /> EXPORT
        </Button>
        <Button variant="outline" disabled title="Not available for categories">
          <PrinterIcon size={16} /> PRINT
        </Button>
      </FooterBar>
      <CategoryDialog open={dialogOpen} setOpen={setDialogOpen} id={dialogId} afterSave={() => void load()} />
      <ConfirmDialog
        isOpen={toDelete !== null}
        onClose={() => !deleting && setToDelete(null)}
        title="Delete Category"
        message="Are you sure you want to delete this category?"
        confirmText="Delete"
        cancelText="Cancel"
        variant="danger"
        isLoading={deleting}
        onConfirm={() => void confirmDelete()}
      />
    </div>
  );
}
