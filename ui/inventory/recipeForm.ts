// The rules of the recipe form, kept apart from its drawing: its working
// records, choosing the dish and the ingredients, the checks of SAVE RECIPE
// and the records handed to the save. Typed quantities are cleaned with the
// decimals of their row's unit.
import { checkQuantity } from '../db/formats';
import type { RecipeHeader, RecipeLine } from './recipes';
import { num, text, type PriceRow } from './records';
import { sanitizeQtyInput } from './units';

export interface RecipeFormLine {
  id?: string;
  item_id: string;
  price_id: string;
  item_name: string;
  qnty: string;
  unit: string;
  unit_decimal: number;
}

/** The dish row of the form; its id is always set ("n" for a new recipe). */
export interface RecipeFormHeader extends RecipeFormLine {
  id: string;
}

export const isNewRecipeRoute = (id: string | undefined): boolean => text(id).length <= 1;

export const blankRecipeHeader = (): RecipeFormHeader => ({ id: 'n', item_id: '', price_id: '', item_name: '', qnty: '1', unit: '', unit_decimal: 0 });

const storedQty = (value: unknown, decimals: number): string => sanitizeQtyInput(value === null || value === undefined || value === '' ? '1' : String(value), decimals);

/** A stored header or line on the form, with the unit and decimals of its own price row when that is found. */
function fromStored(stored: RecipeHeader | RecipeLine, row: PriceRow | null): RecipeFormHeader {
  const decimals = num(row?.unit_decimal);
  return {
    id: text(stored.id),
    item_id: text(stored.item_id),
    price_id: text(stored.price_id),
    item_name: text(stored.item_name),
    qnty: storedQty(stored.qnty, decimals),
    unit: text(row?.unit) || text(stored.unit),
    unit_decimal: decimals,
  };
}

export const headerFromStored: (stored: RecipeHeader, dish: PriceRow | null) => RecipeFormHeader = fromStored;
export const lineFromStored: (stored: RecipeLine, row: PriceRow | null) => RecipeFormLine = fromStored;

/** The header with a dish chosen from the search; the typed yield is cleaned again for the dish's unit. */
export function withDish(header: RecipeFormHeader, row: PriceRow): RecipeFormHeader {
  const decimals = num(row.unit_decimal);
  return {
    ...header,
    item_id: text(row.item_id),
    price_id: text(row.id),
    item_name: text(row.item_name),
    unit: text(row.unit),
    unit_decimal: decimals,
    qnty: sanitizeQtyInput(header.qnty, decimals),
  };
}

export const withoutDish = (header: RecipeFormHeader): RecipeFormHeader => ({ ...header, item_id: '', price_id: '', item_name: '', unit: '', unit_decimal: 0 });

export const hasDish = (header: RecipeFormHeader): boolean => header.price_id !== '' || header.item_id !== '';

/** The lines with the raw material added, unless a line of the same item is already there. */
export function withIngredient(lines: readonly RecipeFormLine[], row: PriceRow): RecipeFormLine[] {
  if (lines.some((l) => l.item_id === text(row.item_id))) return [...lines];
  return [
    ...lines,
    { item_id: text(row.item_id), price_id: text(row.id), item_name: text(row.item_name), qnty: '1', unit: text(row.unit), unit_decimal: num(row.unit_decimal) },
  ];
}

export interface RecipeErrors {
  dish?: string;
  lines?: string;
  qnty?: string;
}

/** '' for a quantity above 0 that may be stored, else the message. */
function quantityProblem(typed: string, label: string, notAboveZero: string): string {
  const n = typed.trim() === '' ? NaN : Number(typed);
  if (!(n > 0)) return notAboveZero;
  return checkQuantity(n, label);
}

/** Every check of SAVE RECIPE at once; an empty record when the recipe may be saved. */
export function checkRecipe(header: RecipeFormHeader, lines: readonly RecipeFormLine[]): RecipeErrors {
  const errors: RecipeErrors = {};
  if (!hasDish(header)) errors.dish = 'Please select the finished dish for this recipe';
  if (lines.length === 0) errors.lines = 'Add at least one ingredient';
  else {
    const problem = lines.map((l) => quantityProblem(l.qnty, 'Ingredient quantity', 'Every ingredient must have a quantity greater than 0')).find((p) => p !== '');
    if (problem) errors.lines = problem;
  }
  const yieldProblem = quantityProblem(header.qnty, 'Yield quantity', 'Yield quantity must be greater than 0');
  if (yieldProblem) errors.qnty = yieldProblem;
  return errors;
}

export const hasErrors = (errors: RecipeErrors): boolean => Boolean(errors.dish || errors.lines || errors.qnty);

/** The records the save takes: the form's, without the decimals that only served the typing. */
export function recordsToSave(header: RecipeFormHeader, lines: readonly RecipeFormLine[]): { header: Record<string, unknown>; lines: Record<string, unknown>[] } {
  const strip = <T extends { unit_decimal: number }>(record: T): Record<string, unknown> => {
    const copy: Record<string, unknown> = { ...record };
    delete copy.unit_decimal;
    return copy;
  };
  return { header: strip(header), lines: lines.map(strip) };
}
