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
import { TableNames, unitOfWork } from '../db';
import { newId } from '../session/ids';
import { currentCompanyId, currentDeviceId, currentUserId } from '../session/storage';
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
    const cid = currentCompanyId();
    const user = currentUserId();
    const did = currentDeviceId() ?? '';
    const id = text(header.id) || 'n';
    const copy: Fields = { ...header, cid, did, qnty: quantity(header.qnty) };
    delete copy.id;
    return await unitOfWork((tx) => {
      const now = Date.now();
      let recipeId = id;
      if (recipeId.length <= 1) {
        recipeId = newId(BOM_MASTER);
        tx.insertRow(BOM_MASTER, { ...copy, id: recipeId, create_by: user, create_on: now, update_on: 0 });
      } else {
        tx.updateRows(BOM_MASTER, { ...copy, modify_by: user, modify_on: now, update_on: 0 }, { id: recipeId }, { mustChange: 'The recipe' });
        tx.updateRows(BOM_ITEMS, { is_active: 'N', modify_by: user, modify_on: now, update_on: 0 }, { master_id: recipeId });
      }
      for (const line of lines) {
        const row: Fields = { ...line };
        delete row.id;
        tx.insertRow(BOM_ITEMS, {
          ...row,
          id: newId(BOM_ITEMS),
          master_id: recipeId,
          cid,
          did,
          qnty: quantity(line.qnty),
          create_by: user,
          create_on: now,
          update_on: 0,
          is_active: 'Y',
        });
      }
      return recipeId;
    });
  } catch (error) {
    console.error({ err: 'Error in saving recipe', error });
    return null;
  }
}
