// The rules of the add-on editor: the checks of SAVE, and the item record
// filed under the chosen add-on group (or the blank choice when there is none).
import { checkPrice, checkRate } from '../db/formats';
import { filedUnder } from './itemForm';
import { ITEM_TYPES, blankCategory, num, type CategoryRecord, type ItemRecord, type PriceRow } from './records';

export interface AddonErrors {
  mrp?: string;
  price_excl_tax?: string;
  gst_p?: string;
  vat_p?: string;
  service_p?: string;
}

/** The ceilings every price editor keeps; an empty record when the row may be stored. */
export function checkAddonPrice(row: PriceRow): AddonErrors {
  const errors: AddonErrors = {};
  const found: [keyof AddonErrors, string][] = [
    ['mrp', checkPrice(num(row.mrp), 'MRP')],
    ['price_excl_tax', checkPrice(num(row.price_excl_tax), 'Sale Excl') || checkPrice(num(row.price_incl_tax), 'Sale price with tax')],
    ['gst_p', checkRate(num(row.gst_p), 'GST %')],
    ['vat_p', checkRate(num(row.vat_p), 'VAT %')],
    ['service_p', checkRate(num(row.service_p), 'SRV %')],
  ];
  for (const [field, message] of found) if (message) errors[field] = message;
  return errors;
}

export const hasAddonErrors = (errors: AddonErrors): boolean => Object.values(errors).some(Boolean);

/** The item as an add-on, filed under the group. */
export function addonToSave(item: ItemRecord, group: CategoryRecord | undefined): ItemRecord {
  return { ...filedUnder(item, group ?? blankCategory()), item_type: ITEM_TYPES.ADDON, item_type_name: 'ADDON' };
}
