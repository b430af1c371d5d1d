// Page state of the recipe form: the header and lines being edited, read
// from the database for a stored recipe.
import { useEffect, useState } from 'react';
import { getPriceRow } from './items';
import { blankRecipeHeader, headerFromStored, isNewRecipeRoute, lineFromStored, type RecipeFormHeader, type RecipeFormLine } from './recipeForm';
import { getRecipe, listRecipeLines } from './recipes';
import type { PriceRow } from './records';

const rowOrNull = (id: string): Promise<PriceRow | null> => getPriceRow(id).catch(() => null);

export function useRecipeForm(routeId: string | undefined) {
  const [header, setHeader] = useState<RecipeFormHeader>(blankRecipeHeader);
  const [lines, setLines] = useState<RecipeFormLine[]>([]);

  useEffect(() => {
    if (isNewRecipeRoute(routeId)) return;
    let live = true;
    void (async () => {
      try {
        const stored = await getRecipe(String(routeId));
        if (!stored || !live) return;
        const loadedHeader = headerFromStored(stored, await rowOrNull(stored.price_id));
        const storedLines = await listRecipeLines(stored.id);
        const loadedLines = await Promise.all(storedLines.map(async (l) => lineFromStored(l, await rowOrNull(l.price_id))));
        if (!live) return;
        setHeader(loadedHeader);
        setLines(loadedLines);
      } catch (error) {
        console.error({ err: 'Error in reading recipe', error });
      }
    })();
    return () => {
      live = false;
    };
  }, [routeId]);

  return { header, setHeader, lines, setLines };
}
