// "/itemaddon/:id/save": one add-on (an item of kind 2) with its one price
// row, filed under an add-on group ("n" for a new add-on).
import { useEffect, useState } from 'react';
import { PlusIcon } from '../frame/icons';
import { Button, Select, TextField, focusNavHandler } from '../frame/kit';
import { useLeaveTo, useParams } from '../frame/navigation';
import { AddVariantGroupDialog } from './AddVariantGroupDialog';
import { addonToSave, checkAddonPrice, hasAddonErrors, type AddonErrors } from './addonForm';
import { listAddonGroups } from './categories';
import { firstPriceRow, getItemMaster } from './items';
import { NarrowFormCard } from './NarrowFormCard';
import { createItem, isNewItemId, updateItem } from './itemWriters';
import { applyPriceInput, priceTexts, type DerivingField, type PriceTexts } from './pricing';
import { CATEGORY_TYPES, blankItem, blankPriceRow, text, type CategoryRecord, type ItemRecord, type PriceRow } from './records';
import { toPaise } from '../db/formats';

export function AddonFormPage() {
  const { id } = useParams<'id'>();
  const leave = useLeaveTo('/items/0/addons');
  const [item, setItem] = useState<ItemRecord>(blankItem);
  const [price, setPrice] = useState<PriceRow>(blankPriceRow);
  const [texts, setTexts] = useState<PriceTexts>(() => priceTexts(blankPriceRow()));
  const [groups, setGroups] = useState<CategoryRecord[]>([]);
  const [selected, setSelected] = useState('');
  const [errors, setErrors] = useState<AddonErrors>({});
  const [busy, setBusy] = useState(false);
  const [groupDialog, setGroupDialog] = useState(false);

  const loadGroups = async () => {
    const found = await listAddonGroups();
    if (found.length === 0) return;
    setGroups(found);
    setSelected((current) => current || text(found[0].id));
  };

  useEffect(() => {
    let live = true;
    void (async () => {
      const found = await listAddonGroups();
      if (!live) return;
      if (found.length > 0) {
        setGroups(found);
        setSelected(text(found[0].id));
      }
      if (isNewItemId(id)) return;
      try {
        const [stored, row] = await Promise.all([getItemMaster(text(id)), firstPriceRow(text(id))]);
        if (!live) return;
        if (stored) {
          setItem(stored);
          if (found.some((g) => text(g.id) === text(stored.cat_id))) setSelected(text(stored.cat_id));
        }
        if (row) {
          setPrice(row);
          setTexts(priceTexts(row));
        }
      } catch (error) {
        console.error({ err: 'Error in reading add-on', error });
      }
    })();
    return () => {
      live = false;
    };
  }, [id]);

  const onPrice = (field: DerivingField, typed: string) => {
    setTexts({ ...texts, [field]: typed });
    setPrice(applyPriceInput(price, field, typed));
  };

  const save = async () => {
    const found = checkAddonPrice(price);
    setErrors(found);
    if (hasAddonErrors(found)) return;
    setBusy(true);
    const record = addonToSave(item, groups.find((g) => text(g.id) === selected));
    const written = isNewItemId(record.id) ? await createItem(record, price) : await updateItem(record, price);
    setBusy(false);
    if (written > 1) leave();
  };

  return (
    <NarrowFormCard
      page="AddonFormPage"
      caption="ADD-ON"
      busy={busy}
      onSave={() => void save()}
      onKeyDown={focusNavHandler}
      dialogs={
        <AddVariantGroupDialog
          open={groupDialog}
          setOpen={setGroupDialog}
          type={CATEGORY_TYPES.ADDON_GROUP}
          afterAdd={() => void loadGroups()}
        />
      }
    >
      <div className="pw-span-2">
        <TextField label="Name" fullWidth tabIndex={1} autoFocus value={text(item.item_name)} onChange={(e) => setItem({ ...item, item_name: e.target.value })} />
      </div>
      <div className="pw-inv-group-pick">
        <Select
          label="Group"
          fullWidth
          tabIndex={2}
          value={selected}
          options={groups.map((g) => ({ value: text(g.id), label: text(g.cat_name) }))}
          onChange={(e) => setSelected(e.target.value)}
        />
        <Button variant="outline" onClick={() => setGroupDialog(true)}>
          <PlusIcon size={14} /> ADD
        </Button>
      </div>
      <TextField label="Stock?" fullWidth readOnly value={text(item.stock)} />
      <TextField
        label="MRP"
        fullWidth
        tabIndex={3}
        value={texts.mrp}
        error={errors.mrp}
        onChange={(e) => {
          setTexts({ ...texts, mrp: e.target.value });
          setPrice({ ...price, mrp: toPaise(e.target.value) });
        }}
      />
      <TextField label="Sale Excl" fullWidth tabIndex={4} value={texts.price_excl_tax} error={errors.price_excl_tax} onChange={(e) => onPrice('price_excl_tax', e.target.value)} />
      <TextField label="GST %" fullWidth tabIndex={5} value={texts.gst_p} error={errors.gst_p} onChange={(e) => onPrice('gst_p', e.target.value)} />
      <TextField label="VAT %" fullWidth tabIndex={6} value={texts.vat_p} error={errors.vat_p} onChange={(e) => onPrice('vat_p', e.target.value)} />
      <TextField label="SRV %" fullWidth tabIndex={7} value={texts.service_p} error={errors.service_p} onChange={(e) => onPrice('service_p', e.target.value)} />
    </NarrowFormCard>
  );
}
