// "/items/bom/:id/save": a recipe's finished dish, its yield and its raw
// materials ("n" for a new recipe). Nothing is stored until SAVE RECIPE.
import { useState } from 'react';
import { ChefHatIcon, CloseIcon, PlusIcon, SaveIcon, TrashIcon } from '../frame/icons';
import { Button, Card, IconButton, PageHeader, TextField } from '../frame/kit';
import { useLeaveTo, useParams } from '../frame/navigation';
import { searchItems } from './items';
import { PickerField } from './PickerField';
import { checkRecipe, hasDish, hasErrors, isNewRecipeRoute, recordsToSave, withDish, withIngredient, withoutDish, type RecipeErrors } from './recipeForm';
import { searchRawMaterials } from './recipes';
import { saveRecipe } from './recipeWriters';
import { text, type PriceRow } from './records';
import { sanitizeQtyInput } from './units';
import { useRecipeForm } from './useRecipeForm';
import './inventory.css';

const rowKey = (row: PriceRow) => text(row.id);

export function RecipeFormPage() {
  const { id } = useParams<'id'>();
  const leave = useLeaveTo('/items/0/bom');
  const { header, setHeader, lines, setLines } = useRecipeForm(id);
  const [errors, setErrors] = useState<RecipeErrors>({});
  const [busy, setBusy] = useState(false);

  const pickDish = (row: PriceRow) => {
    setHeader(withDish(header, row));
    setErrors({ ...errors, dish: undefined });
  };

  const pickIngredient = (row: PriceRow) => {
    const next = withIngredient(lines, row);
    if (next.length > lines.length) setErrors({ ...errors, lines: undefined });
    setLines(next);
  };

  const setLineQty = (index: number, typed: string) =>
    setLines(lines.map((l, i) => (i === index ? { ...l, qnty: sanitizeQtyInput(typed, l.unit_decimal) } : l)));

  const save = async () => {
    const found = checkRecipe(header, lines);
    setErrors(found);
    if (hasErrors(found)) return;
    setBusy(true);
    const records = recordsToSave(header, lines);
    const saved = await saveRecipe(records.header, records.lines);
    setBusy(false);
    if (saved) leave();
  };

  return (
    <div className="pw-inv-page" data-page="RecipeFormPage">
      <PageHeader icon={ChefHatIcon} breadcrumb="Inventory / BOM" title={isNewRecipeRoute(id) ? 'NEW RECIPE' : 'UPDATE RECIPE'} />
      <div className="pw-inv-form">
        <div className="pw-inv-recipe">
          <Card data-section="dish">
            <div className="pw-inv-card-head">FINISHED DISH</div>
            <div className="pw-inv-recipe-body">
              {hasDish(header) ? (
                <div className="pw-inv-chosen">
                  <div>
                    <div className="pw-inv-chosen-name">{header.item_name}</div>
                    <div className="pw-inv-note">Selected dish — change it by searching below</div>
                  </div>
                  <IconButton icon={CloseIcon} size="sm" variant="ghost" color="red" aria-label="Remove dish" title="Remove dish" onClick={() => setHeader(withoutDish(header))} />
                </div>
              ) : (
                <PickerField
                  label="Search Dish (Menu Item)"
                  placeholder="Type dish name or code..."
                  tabIndex={1}
                  error={errors.dish}
                  search={searchItems}
                  onPick={pickDish}
                  rowKey={rowKey}
                  renderRow={(row) => (
                    <>
                      <span className="pw-inv-pick-name">{text(row.item_name)}</span>
                      <span className="pw-inv-pick-code">{text(row.item_code)}</span>
                    </>
                  )}
                />
              )}
              <div className="pw-inv-two">
                <TextField
                  label="Yield Quantity"
                  fullWidth
                  tabIndex={2}
                  inputMode="decimal"
                  value={header.qnty}
                  error={errors.qnty}
                  onChange={(e) => setHeader({ ...header, qnty: sanitizeQtyInput(e.target.value, header.unit_decimal) })}
                />
                <TextField label="Yield Unit" fullWidth disabled value={header.unit} />
              </div>
            </div>
          </Card>
          <Card data-section="ingredients">
            <div className="pw-inv-card-head">INGREDIENTS (RAW MATERIALS)</div>
            <div className="pw-inv-recipe-body">
              <PickerField
                label="Search Raw Material"
                placeholder="Type ingredient name or code..."
                tabIndex={3}
                error={errors.lines}
                search={searchRawMaterials}
                onPick={pickIngredient}
                rowKey={rowKey}
                renderRow={(row) => (
                  <>
                    <span className="pw-inv-pick-name">{text(row.item_name)}</span>
                    <span className="pw-inv-pick-code">
                      {text(row.item_code)}
                      {' · '}
                      {text(row.unit)}
                    </span>
                    <PlusIcon size={16} className="pw-inv-pick-add" />
                  </>
                )}
              />
              {lines.length === 0 ? (
                <p className="pw-inv-note pw-inv-empty">No ingredients added yet</p>
              ) : (
                <table className="pw-inv-prices pw-inv-lines">
                  <thead>
                    <tr>
                      <th>#</th>
                      <th>Ingredient</th>
                      <th>Qnty</th>
                      <th>Unit</th>
                      <th aria-label="Remove" />
                    </tr>
                  </thead>
                  <tbody>
                    {lines.map((line, i) => (
                      <tr key={`${line.item_id}-${i}`}>
                        <td>{i + 1}</td>
                        <td>{line.item_name}</td>
                        <td>
                          <TextField aria-label={`Quantity of ${line.item_name}`} inputMode="decimal" value={line.qnty} onChange={(e) => setLineQty(i, e.target.value)} />
                        </td>
                        <td>
                          <TextField aria-label={`Unit of ${line.item_name}`} disabled value={line.unit} />
                        </td>
                        <td>
                          <IconButton
                            icon={TrashIcon}
                            size="sm"
                            variant="ghost"
                            color="red"
                            aria-label={`Remove ${line.item_name}`}
                            title="Remove ingredient"
                            onClick={() => setLines(lines.filter((_, j) => j !== i))}
                          />
                        </td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </div>
          </Card>
          <div className="pw-inv-form-foot">
            <Button variant="primary" size="md" isLoading={busy} onClick={() => void save()}>
              <SaveIcon size={16} /> SAVE RECIPE
            </Button>
          </div>
        </div>
      </div>
    </div>
  );
}
