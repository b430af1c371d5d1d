// "/items/:id/pricing": the sale prices, tax rates and variants of an item's
// price rows. Nothing is stored until SAVE ALL, except a deleted row; SAVE
// ALL stores nothing while a price or rate is out of range, and says so next
// to the field.
import { useEffect, useState } from 'react';
import { formatAmount } from '../db/formats';
import { ChevronLeftIcon, EditIcon, PlusIcon, RupeeBadgeIcon, SaveIcon, TrashIcon } from '../frame/icons';
import { Button, Card, ConfirmDialog, IconButton, PageHeader, Select, TextField, focusNavHandler } from '../frame/kit';
import { canGoBack, goBack, useParams } from '../frame/navigation';
import { AddVariantGroupDialog } from './AddVariantGroupDialog';
import { listVariantGroups } from './categories';
import { filedUnder } from './itemForm';
import { deactivatePriceRow, isUnsavedRowId, savePriceRows } from './itemWriters';
import { variantChoices, variantLabel, type VariantChoice } from './pricing';
import { PRIMARY_VARIANT_ID, text, type ItemRecord } from './records';
import { useItemForm } from './useItemForm';
import { usePriceList } from './usePriceList';
import './inventory.css';

export function ItemPricingPage() {
  const { id } = useParams<'id'>();
  const { item, category, loadGroups } = useItemForm(id);
  const prices = usePriceList(id);
  const { rows, editing, edited, texts, problems } = prices;
  const [variants, setVariants] = useState<VariantChoice[]>([]);
  const [variantDialog, setVariantDialog] = useState(false);
  const [toDelete, setToDelete] = useState<number | null>(null);
  const [busy, setBusy] = useState(false);
  const hasVariants = item.variant === 'Y';

  const { loadPrices } = prices;
  useEffect(() => {
    void loadGroups();
    void loadPrices();
  }, [loadGroups, loadPrices]);

  const loadVariants = async () => {
    const found = await listVariantGroups();
    setVariants(found.map((v) => ({ id: text(v.id), cat_name: text(v.cat_name) })));
  };
  useEffect(() => {
    void loadVariants();
  }, [hasVariants]);

  const choices = variantChoices(variants, hasVariants);

  const confirmDelete = async () => {
    const index = toDelete;
    setToDelete(null);
    if (index === null || rows.length <= 1) return;
    const row = rows[index];
    if (!isUnsavedRowId(row.id)) {
      // SAVE ALL waits for the delete: pressed meanwhile it would write the
      // row being deleted back as live.
      setBusy(true);
      const deleted = await deactivatePriceRow(text(row.id));
      setBusy(false);
      if (deleted <= 0) return;
    }
    prices.removeAt(index);
  };

  // The item's own category copies: the form selects the item's category, so
  // a category that is gone leaves the stored fields as they are.
  const itemForRows = (): ItemRecord => (category && text(category.id) === text(item.cat_id) ? filedUnder(item, category) : item);

  const saveAll = async () => {
    if (!prices.checkRows()) return;
    setBusy(true);
    const written = await savePriceRows(text(id), rows, itemForRows());
    if (written > 0 && canGoBack()) {
      goBack();
      return;
    }
    // Opened as the window's first page there is nowhere to go back to: stay,
    // showing the rows as stored, so a second SAVE ALL updates them.
    if (written > 0) await loadPrices();
    setBusy(false);
  };

  return (
    <div className="pw-inv-page" data-page="ItemPricingPage">
      <PageHeader icon={RupeeBadgeIcon} breadcrumb="Item Pricing" title="PRICING & VARIANTS" />
      <div className="pw-inv-form" onKeyDown={focusNavHandler}>
        <div className="pw-inv-pricing">
          {hasVariants && (
            <Card data-section="prices">
              <div className="pw-inv-section-head">
                <span className="pw-inv-caption">Prices & Variants</span>
                <Button variant="outline" onClick={prices.addNewPrice}>
                  <PlusIcon size={16} /> ADD PRICE
                </Button>
              </div>
              {rows.length > 1 && (
                <table className="pw-inv-prices">
                  <thead>
                    <tr>
                      <th>Variant</th>
                      <th className="pw-right">Price</th>
                      <th className="pw-right">Action</th>
                    </tr>
                  </thead>
                  <tbody>
                    {rows.map((row, i) => (
                      <tr key={i} className={i === editing ? 'pw-editing' : undefined}>
                        <td>{variantLabel(row)}</td>
                        <td className="pw-right">{formatAmount(row.price_incl_tax)}</td>
                        <td className="pw-right">
                          <IconButton icon={EditIcon} size="sm" variant="ghost" color="blue" aria-label="Edit price" title="Edit price" onClick={() => prices.startEditing(i)} />
                          <IconButton icon={TrashIcon} size="sm" variant="ghost" color="red" aria-label="Delete price" title="Delete price" onClick={() => setToDelete(i)} />
                        </td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </Card>
          )}
          <Card data-section="editing">
            <div className="pw-inv-edit-title">
              <h2>{text(edited?.variant_name) || 'Pricing'}</h2>
              <p>{text(item.item_name)}</p>
            </div>
            <div className="pw-inv-fields">
              <Select
                label="Variant"
                fullWidth
                value={text(edited?.variant_group) || PRIMARY_VARIANT_ID}
                options={choices.map((c) => ({ value: c.id, label: c.cat_name }))}
                onChange={(e) => {
                  const choice = choices.find((c) => c.id === e.target.value);
                  if (choice) prices.selectVariant(choice.id, choice.cat_name);
                }}
                showAddButton
                addButtonLabel="New"
                onAddClick={() => setVariantDialog(true)}
              />
              <TextField label="MRP" fullWidth error={problems.mrp} tabIndex={1} value={texts.mrp} onChange={(e) => prices.onMrpChange(e.target.value)} />
              <TextField label="Sale Price (Excl. Tax)" fullWidth error={problems.price_excl_tax} tabIndex={2} value={texts.price_excl_tax} onChange={(e) => prices.onPriceChange('price_excl_tax', e.target.value)} />
              <TextField label="Sale Price (Incl. Tax)" fullWidth readOnly value={texts.price_incl_tax} />
              <TextField label="GST %" fullWidth error={problems.gst_p} tabIndex={3} value={texts.gst_p} onChange={(e) => prices.onPriceChange('gst_p', e.target.value)} />
              <TextField label="VAT %" fullWidth error={problems.vat_p} tabIndex={4} value={texts.vat_p} onChange={(e) => prices.onPriceChange('vat_p', e.target.value)} />
              <TextField label="SRV %" fullWidth error={problems.service_p} tabIndex={5} value={texts.service_p} onChange={(e) => prices.onPriceChange('service_p', e.target.value)} />
            </div>
            <div className="pw-inv-form-foot">
              <Button variant="secondary" size="md" onClick={goBack}>
                <ChevronLeftIcon size={16} /> BACK
              </Button>
              <Button variant="primary" size="md" isLoading={busy} disabled={text(item.id) === ''} onClick={() => void saveAll()}>
                <SaveIcon size={16} /> SAVE ALL
              </Button>
            </div>
          </Card>
        </div>
      </div>
      <AddVariantGroupDialog open={variantDialog} setOpen={setVariantDialog} afterAdd={() => void loadVariants()} />
      <ConfirmDialog
        isOpen={toDelete !== null}
        onClose={() => setToDelete(null)}
        title="Delete Variant"
        message="Are you sure you want to delete this variant price?"
        confirmText="Delete"
        variant="danger"
        onConfirm={() => void confirmDelete()}
      />
    </div>
  );
}
