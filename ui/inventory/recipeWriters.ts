// The recipe writer.
//
//   saveRecipe(header, lines)
//       one unit of work: a new recipe (id "n" or none) is inserted; a stored
//       one is updated and all its old lines marked deleted; then every line
//       is inserted as a new row with a new id. Answers the recipe's id after
//       the commit, or null (logged) with nothing changed: a header that is
//       not found, or any line that cannot be stored, rolls back the whole save.
//
// Quantities are stored as typed, in the unit (not in stock units). `did` is
// the device id of the session, or '' when the session has none.
import { TableNames, changeStamp, creationStamp, logged, unitOfWork } from '../db';
import { newId } from '../session/ids';
import { currentDeviceId } from '../session/storage';
import { text } from './records';

const BOM_MASTER = TableNames.RESTRO_INVENTORY_BOM_MASTER;
const BOM_ITEMS = TableNames.RESTRO_INVENTORY_BOM_ITEMS;

type Fields = Record<string, unknown>;

/** The typed quantity as a number; 0 when it is not one. */
const quantity = (value: unknown): number => {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
};

export async function saveRecipe(header: Fields, lines: readonly Fields[]): Promise<string | null> {
  try {
    const did = currentDeviceId() ?? '';
    const id = text(header.id) || 'n';
    const copy: Fields = { ...header, did, qnty: quantity(header.qnty) };
    delete copy.id;
    return await unitOfWork((tx) => {
      const now = Date.now();
      const created = creationStamp(now);
      let recipeId = id;
      if (recipeId.length <= 1) {
        recipeId = newId(BOM_MASTER);
        tx.insertRow(BOM_MASTER, { ...copy, ...created, id: recipeId });
      } else {
        const changed = changeStamp(now);
        tx.updateRows(BOM_MASTER, { ...copy, cid: created.cid, ...changed }, { id: recipeId }, { mustChange: 'The recipe' });
        tx.updateRows(BOM_ITEMS, { is_active: 'N', ...changed }, { master_id: recipeId });
      }
      for (const line of lines) {
        const row: Fields = { ...line };
        delete row.id;
        tx.insertRow(BOM_ITEMS, { ...row, ...created, id: newId(BOM_ITEMS), master_id: recipeId, did, qnty: quantity(line.qnty), is_active: 'Y' });
      }
      return recipeId;
    });
  } catch (error) {
    logged('saving recipe', error);
    return null;
  }
}
