// Page state of the pricing page: the item's price rows, the one being
// edited, and the six typed texts of the editing card.
import { useCallback, useState } from 'react';
import { formatAmount, toPaise } from '../db/formats';
import { isNewRoute } from './itemForm';
import { listItemPriceRows } from './items';
import { applyPriceInput, newPageRow, priceTexts, withoutRow, type DerivingField, type PriceTexts } from './pricing';
import { blankPrimaryRow, text, type PriceRow } from './records';

export function usePriceList(routeId: string | undefined) {
  const [rows, setRows] = useState<PriceRow[]>(() => [blankPrimaryRow()]);
  const [editing, setEditing] = useState(0);
  const [texts, setTexts] = useState<PriceTexts>(() => priceTexts(blankPrimaryRow()));

  const replaceEdited = (row: PriceRow) => setRows((list) => list.map((r, i) => (i === editing ? row : r)));
  const edited = rows[editing] ?? rows[0];

  const onPriceChange = (field: DerivingField, typed: string) => {
    const row = applyPriceInput(edited, field, typed);
    setTexts((t) => ({ ...t, [field]: typed, price_incl_tax: formatAmount(row.price_incl_tax) }));
    replaceEdited(row);
  };

  const onMrpChange = (typed: string) => {
    setTexts((t) => ({ ...t, mrp: typed }));
    replaceEdited({ ...edited, mrp: toPaise(typed) });
  };

  const startEditing = (index: number) => {
    setEditing(index);
    setTexts(priceTexts(rows[index]));
  };

  const selectVariant = (id: string, name: string) => replaceEdited({ ...edited, variant_group: id, variant_name: name });

  const addNewPrice = () => {
    const row = newPageRow();
    setRows((list) => [...list, row]);
    setEditing(rows.length);
    setTexts(priceTexts(row));
  };

  /** Takes the row at `index` off the list (the caller has deleted a stored one). */
  const removeAt = (index: number) => {
    const next = withoutRow(rows, index, editing);
    setRows(next.rows);
    setEditing(next.editing);
    if (next.refill && next.rows[0]) setTexts(priceTexts(next.rows[0]));
  };

  const loadPrices = useCallback(async () => {
    if (isNewRoute(routeId)) return;
    const stored = await listItemPriceRows(text(routeId));
    if (stored.length === 0) return;
    setRows(stored);
    setEditing(0);
    setTexts(priceTexts(stored[0]));
  }, [routeId]);

  return { rows, editing, edited, texts, onPriceChange, onMrpChange, startEditing, selectVariant, addNewPrice, removeAt, loadPrices };
}
