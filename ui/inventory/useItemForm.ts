// Page state shared by the item form and the pricing page: the item, the
// categories it can be filed under and the selected one.
import { useCallback, useMemo, useRef, useState } from 'react';
import { listCategories } from './categories';
import { categoryChoicesFor, isNewRoute, kindChoicesFor } from './itemForm';
import { getItemMaster } from './items';
import { blankItem, text, type CategoryRecord, type ItemRecord } from './records';

export function useItemForm(routeId: string | undefined) {
  const [item, setItem] = useState<ItemRecord>(blankItem);
  const [choices, setChoices] = useState<CategoryRecord[]>([]);
  const [selected, setSelected] = useState('');
  const loads = useRef(0);

  /** Reads the categories and, for a stored item, the item itself again. */
  const loadGroups = useCallback(async () => {
    const turn = ++loads.current;
    const rows = await listCategories();
    let stored: ItemRecord | null = null;
    if (!isNewRoute(routeId)) {
      try {
        stored = await getItemMaster(text(routeId));
      } catch (error) {
        console.error({ err: 'Error in reading item', error });
      }
    }
    if (turn !== loads.current) return;
    const found = categoryChoicesFor(rows, stored);
    setChoices(found.choices);
    setSelected(found.selected);
    if (stored) setItem(stored);
  }, [routeId]);

  const category = useMemo(() => choices.find((c) => text(c.id) === selected && selected !== ''), [choices, selected]);
  const kinds = useMemo(() => kindChoicesFor(item), [item]);

  return { item, setItem, choices, selected, setSelected, category, kinds, loadGroups };
}
