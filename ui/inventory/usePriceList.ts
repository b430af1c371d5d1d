// Page state of the pricing page: the item's price rows, the one being
// edited, the six typed texts of the editing card, and the messages SAVE ALL
// left next to its fields.
import { useCallback, useState } from 'react';
import { formatAmount, toPaise } from '../db/formats';
import { isNewRoute } from './itemForm';
import { listItemPriceRows } from './items';
import { applyPriceInput, firstRowWithProblems, newPageRow, priceTexts, withoutRow, type CheckedPriceField, type DerivingField, type PriceProblems, type PriceTexts } from './pricing';
import { blankPrimaryRow, text, type PriceRow } from './records';

export function usePriceList(routeId: string | undefined) {
  const [rows, setRows] = useState<PriceRow[]>(() => [blankPrimaryRow()]);
  const [editing, setEditing] = useState(0);
  const [texts, setTexts] = useState<PriceTexts>(() => priceTexts(blankPrimaryRow()));
  const [problems, setProblems] = useState<PriceProblems>({});

  const replaceEdited = (row: PriceRow) => setRows((list) => list.map((r, i) => (i === editing ? row : r)));
  const edited = rows[editing] ?? rows[0];

  // A field's message goes as soon as the field is typed in again.
  const clearProblem = (field: CheckedPriceField) =>
    setProblems((p) => {
      if (!(field in p)) return p;
      const rest = { ...p };
      delete rest[field];
      return rest;
    });

  const onPriceChange = (field: DerivingField, typed: string) => {
    clearProblem(field);
    const row = applyPriceInput(edited, field, typed);
    setTexts((t) => ({ ...t, [field]: typed, price_incl_tax: formatAmount(row.price_incl_tax) }));
    replaceEdited(row);
  };

  const onMrpChange = (typed: string) => {
    clearProblem('mrp');
    setTexts((t) => ({ ...t, mrp: typed }));
    replaceEdited({ ...edited, mrp: toPaise(typed) });
  };

  const startEditing = (index: number) => {
    setEditing(index);
    setTexts(priceTexts(rows[index]));
    setProblems({});
  };

  /**
   * Whether every row may be stored. When one may not, it is put under edit
   * (its texts as typed when it already was) with its messages shown.
   */
  const checkRows = (): boolean => {
    const found = firstRowWithProblems(rows);
    if (!found) {
      setProblems({});
      return true;
    }
    if (found.index !== editing) {
      setEditing(found.index);
      setTexts(priceTexts(rows[found.index]));
    }
    setProblems(found.problems);
    return false;
  };

  const selectVariant = (id: string, name: string) => replaceEdited({ ...edited, variant_group: id, variant_name: name });

  const addNewPrice = () => {
    const row = newPageRow();
    setRows((list) => [...list, row]);
    setEditing(rows.length);
    setTexts(priceTexts(row));
    setProblems({});
  };

  /** Takes the row at `index` off the list (the caller has deleted a stored one). */
  const removeAt = (index: number) => {
    const next = withoutRow(rows, index, editing);
    setRows(next.rows);
    setEditing(next.editing);
    if (next.refill && next.rows[0]) {
      setTexts(priceTexts(next.rows[0]));
      setProblems({});
    }
  };

  const loadPrices = useCallback(async () => {
    if (isNewRoute(routeId)) return;
    const stored = await listItemPriceRows(text(routeId));
    if (stored.length === 0) return;
    setRows(stored);
    setEditing(0);
    setTexts(priceTexts(stored[0]));
    setProblems({});
  }, [routeId]);

  return { rows, editing, edited, texts, problems, onPriceChange, onMrpChange, startEditing, selectVariant, addNewPrice, removeAt, loadPrices, checkRows };
}
