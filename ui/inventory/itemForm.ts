// The rules of the item form: which categories and kinds it offers, its
// checks, and the record it hands to the save.
import { ITEM_KIND_CHOICES, ROOT_ID, blankCategory, text, type CategoryRecord, type ItemRecord } from './records';

/** A route id of one character ("n") is a new item. */
export const isNewRoute = (id: string | undefined): boolean => text(id).length <= 1;

/**
 * The categories an item can be filed under, and the one selected. An item
 * whose stored category is not among them (an add-on group, a deleted
 * category) keeps it: it is offered first and selected, so saving the item
 * never moves it silently.
 */
export function categoryChoicesFor(rows: readonly CategoryRecord[], item: ItemRecord | null): { choices: CategoryRecord[]; selected: string } {
  const choices = rows.filter((r) => text(r.p_id) !== ROOT_ID);
  const first = text(choices[0]?.id);
  if (!item) return { choices, selected: first };
  const own = text(item.cat_id);
  if (choices.some((c) => text(c.id) === own)) return { choices, selected: own };
  if (own === '') return { choices, selected: first };
  const stored: CategoryRecord = { ...blankCategory(), id: own, cat_name: text(item.cat_name), p_id: text(item.group_id), p_name: text(item.group_name) };
  return { choices: [stored, ...choices], selected: own };
}

/** The kinds offered; an item of another kind (an add-on) also sees its own, so the form shows what is stored. */
export function kindChoicesFor(item: ItemRecord): { type: number; name: string }[] {
  const kinds = [...ITEM_KIND_CHOICES];
  const own = Number(item.item_type);
  if (!kinds.some((k) => k.type === own)) kinds.push({ type: own, name: text(item.item_type_name) || String(own) });
  return kinds;
}

export interface ItemErrors {
  item_name?: string;
  category?: string;
  unit?: string;
}

export function checkItem(item: ItemRecord, category: CategoryRecord | undefined): ItemErrors {
  const errors: ItemErrors = {};
  if (text(item.item_name).trim() === '') errors.item_name = 'Item Name is required';
  if (!category) errors.category = 'Category is required';
  return errors;
}

/** The item with its category's copies and the unit fields the save expects. */
export function filedUnder(item: ItemRecord, category: CategoryRecord): ItemRecord {
  return {
    ...item,
    group_id: text(category.p_id),
    cat_id: text(category.id),
    group_name: text(category.p_name),
    cat_name: text(category.cat_name),
    alt_unit: item.unit,
    unit_conversion: 1,
  };
}
