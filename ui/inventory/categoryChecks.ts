// The checks of the category dialog and the record each of its two forms
// writes. A group hangs under the root; a category takes its parent's name
// and flags.
import { ROOT_ID, ROOT_NAME, text, type CategoryRecord } from './records';

export type CheckResult = { error: string } | { record: CategoryRecord };

const blank = (value: unknown): boolean => text(value).trim() === '';

export function groupToWrite(form: CategoryRecord): CheckResult {
  if (blank(form.cat_name)) return { error: 'Group name cannot be empty' };
  return {
    record: {
      ...form,
      p_id: ROOT_ID,
      p_name: ROOT_NAME,
      pricing: text(form.pricing) || 'Y',
      stock: text(form.stock) || 'N',
      cat_type: 0,
    },
  };
}

export function categoryToWrite(form: CategoryRecord, group: CategoryRecord | null | undefined): CheckResult {
  if (blank(form.cat_name)) return { error: 'Name cannot be empty' };
  if (!group || text(group.id) === '') return { error: 'Group required' };
  if (text(group.id) === ROOT_ID) return { error: 'Category p_id cannot be 1. Please select a group.' };
  if (text(group.cat_name) === '') return { error: 'Group required' };
  return {
    record: {
      ...form,
      p_id: text(group.id),
      p_name: text(group.cat_name),
      pricing: text(group.pricing) || 'Y',
      stock: text(group.stock) || 'N',
      cat_type: 0,
    },
  };
}
