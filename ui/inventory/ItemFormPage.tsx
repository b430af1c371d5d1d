// "/items/:id/save": names and files an item ("n" for a new one); after a
// save the item's pricing page takes the form's place in the history.
import { useEffect, useState } from 'react';
import { PackageIcon, SaveIcon } from '../frame/icons';
import { Button, Card, PageHeader, Select, SelectYN, TextField, focusNavHandler } from '../frame/kit';
import { useNavigate, useParams } from '../frame/navigation';
import { CategoryDialog } from './CategoryDialog';
import { checkItem, filedUnder, isNewRoute, type ItemErrors } from './itemForm';
import { storeItem } from './itemWriters';
import { FOOD_TYPE_CHOICES, text } from './records';
import { UNITS, UNIT_NAMES } from './units';
import { useItemForm } from './useItemForm';
import './inventory.css';

export function ItemFormPage() {
  const { id } = useParams<'id'>();
  const navigate = useNavigate();
  const { item, setItem, choices, selected, setSelected, category, kinds, loadGroups } = useItemForm(id);
  const [errors, setErrors] = useState<ItemErrors>({});
  const [busy, setBusy] = useState(false);
  const [dialogOpen, setDialogOpen] = useState(false);

  useEffect(() => {
    void loadGroups();
  }, [loadGroups]);

  const set = (fields: Partial<typeof item>) => setItem({ ...item, ...fields });

  const save = async () => {
    const found = checkItem(item, category);
    setErrors(found);
    if (found.item_name || found.category || !category) return;
    setBusy(true);
    const saved = await storeItem(filedUnder(item, category));
    if (saved.id) {
      navigate(`/items/${encodeURIComponent(saved.id)}/pricing`, { replace: true });
      return;
    }
    if (saved.unitError) setErrors({ ...found, unit: saved.unitError });
    setBusy(false);
  };

  return (
    <div className="pw-inv-page" data-page="ItemFormPage">
      <PageHeader icon={PackageIcon} breadcrumb="Item Master" title={isNewRoute(id) ? 'NEW ITEM' : 'UPDATE ITEM'} />
      <div className="pw-inv-form" onKeyDown={focusNavHandler}>
        <Card>
          <div className="pw-inv-card-head">ITEM DESCRIPTION</div>
          <div className="pw-inv-fields">
            <div className="pw-span-3">
              <TextField label="Item Name" fullWidth tabIndex={1} autoFocus value={text(item.item_name)} error={errors.item_name} onChange={(e) => set({ item_name: e.target.value })} />
            </div>
            <Select
              label="Supply Type"
              fullWidth
              tabIndex={2}
              value={String(item.item_type)}
              options={kinds.map((k) => ({ value: String(k.type), label: k.name }))}
              onChange={(e) => {
                const kind = kinds.find((k) => String(k.type) === e.target.value);
                if (kind) set({ item_type: kind.type, item_type_name: kind.name });
              }}
            />
            <TextField label="Item Code" fullWidth tabIndex={3} value={text(item.item_code)} onChange={(e) => set({ item_code: e.target.value })} />
            <TextField label="Short Name" fullWidth tabIndex={4} value={text(item.short_name)} onChange={(e) => set({ short_name: e.target.value })} />
            <div className="pw-span-2">
              <Select
                label="Category"
                fullWidth
                tabIndex={5}
                value={selected}
                error={errors.category}
                options={choices.map((c) => ({ value: text(c.id), label: text(c.cat_name) || 'unknown' }))}
                onChange={(e) => setSelected(e.target.value)}
                showAddButton
                onAddClick={() => setDialogOpen(true)}
              />
            </div>
            <Select
              label="Unit"
              fullWidth
              tabIndex={6}
              value={text(item.unit)}
              error={errors.unit}
              options={[...UNIT_NAMES]}
              onChange={(e) => set({ unit: e.target.value, unit_decimal: UNITS.find((u) => u.name === e.target.value)?.decimal ?? 0 })}
            />
            <Select
              label="Food Type"
              fullWidth
              tabIndex={7}
              value={String(item.item_tag ?? 0)}
              options={FOOD_TYPE_CHOICES.map((f) => ({ value: String(f.value), label: f.label }))}
              onChange={(e) => set({ item_tag: Number(e.target.value) })}
            />
            <SelectYN label="Maintain Stock?" fullWidth tabIndex={8} value={text(item.stock) || 'N'} onChange={(e) => set({ stock: e.target.value })} />
            <SelectYN label="Has Variants?" fullWidth tabIndex={9} value={text(item.variant) || 'N'} onChange={(e) => set({ variant: e.target.value })} />
          </div>
          <div className="pw-inv-form-foot">
            <Button variant="primary" size="md" isLoading={busy} onClick={() => void save()}>
              SAVE <SaveIcon size={16} />
            </Button>
          </div>
        </Card>
      </div>
      <CategoryDialog
        open={dialogOpen}
        setOpen={setDialogOpen}
        afterSave={() => {
          setDialogOpen(false);
          void loadGroups();
        }}
      />
    </div>
  );
}
