// "/itemvar/:id/save": a variant's name and its two flags, set with the Y
// and N keys. Renaming a variant leaves the names copied on price rows.
import { useEffect, useRef, useState } from 'react';
import { TextField, useKeyBinder } from '../frame/kit';
import { useLeaveTo, useParams } from '../frame/navigation';
import { getCategory, insertCategory, updateCategory } from './categories';
import { NarrowFormCard } from './NarrowFormCard';
import { CATEGORY_TYPES, blankCategory, text, type CategoryRecord } from './records';

const isStoredRoute = (id: string | undefined) => text(id).length > 1;

export function VariantGroupFormPage() {
  const { id } = useParams<'id'>();
  const leave = useLeaveTo('/items/0/variants');
  const [record, setRecord] = useState<CategoryRecord>(blankCategory);
  const [loaded, setLoaded] = useState(false);
  const [busy, setBusy] = useState(false);
  const pricingField = useRef<HTMLInputElement>(null);
  const stockField = useRef<HTMLInputElement>(null);

  useEffect(() => {
    let live = true;
    void (async () => {
      try {
        const stored = isStoredRoute(id) ? await getCategory(text(id)) : null;
        if (live && stored) setRecord(stored);
      } catch (error) {
        console.error({ err: 'Error in reading variant', error });
      }
      if (live) setLoaded(true);
    })();
    return () => {
      live = false;
    };
  }, [id]);

  const setFlag = (field: 'pricing' | 'stock', flag: string) => setRecord((r) => ({ ...r, [field]: flag }));
  useKeyBinder((b) => loaded && b.onY(() => setFlag('pricing', 'Y')).onN(() => setFlag('pricing', 'N')), [loaded], pricingField);
  useKeyBinder((b) => loaded && b.onY(() => setFlag('stock', 'Y')).onN(() => setFlag('stock', 'N')), [loaded], stockField);

  const save = async () => {
    setBusy(true);
    const toWrite: CategoryRecord = { ...record, p_id: '', p_name: 'NONE', cat_type: CATEGORY_TYPES.VARIANT_GROUP };
    const changed = isStoredRoute(id) ? await updateCategory(text(id), toWrite) : await insertCategory(toWrite);
    setBusy(false);
    if (changed > 0) leave();
  };

  return (
    <NarrowFormCard page="VariantGroupFormPage" caption="VARIANTS" busy={busy} onSave={() => void save()}>
      <div className="pw-span-2">
        <TextField label="Variant Name" fullWidth autoFocus value={text(record.cat_name)} onChange={(e) => setRecord({ ...record, cat_name: e.target.value })} />
      </div>
      <TextField ref={pricingField} label="Has Pricing?" fullWidth readOnly value={text(record.pricing)} />
      <TextField ref={stockField} label="Maintain Stock" fullWidth readOnly value={text(record.stock)} />
    </NarrowFormCard>
  );
}
