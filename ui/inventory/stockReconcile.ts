// Rebuilding the stock register from the vouchers: for each live price row
// of an item, inward and outward are the sums of `qnty_shipped` and
// `item_total_excl` over the live lines of live vouchers on that row, by the
// line's stock effect ("I" or "O"; "N" counts nothing), and
//   closing = opening + inward - outward   (quantity and value alike).
// Deleted price rows are not rewritten, so their lines count nowhere.
//
//   reconcileItems(items, progress)
//       ONE unit of work over all the items: reads every figure first, then
//       rewrites the rows; committed whole or not at all. Answers the rows
//       rewritten; on a failure raises ReconcileFailed naming the item whose
//       row could not be written (null when no row tells) and nothing changes.
//       `progress` counts the items prepared, short of the last one, and
//       reaches the count of items only after the commit.
//   reconcileItemStock(itemId)
//       the same for one item; answers the rows rewritten, 0 on a failure (logged).
//
// Only the six moved figures are written; nothing else of the row changes,
// not even `modify_on`.
import { TableNames, failedStep, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import type { SqlValue } from '../platform/sql';
import { num, text } from './records';

const PRICES = TableNames.RESTRO_INVENTORY_PRICE_N_STK;
const LINES = TableNames.RESTRO_VCH_ITEMS;
const VOUCHERS = TableNames.RESTRO_VCH_MASTER;
/** Items read per query; keeps the parameter lists short. */
const CHUNK = 200;

export interface ReconcileItem {
  id: string;
  item_name?: string;
}

export class ReconcileFailed extends Error {
  constructor(
    readonly item: ReconcileItem | null,
    readonly reason: string,
  ) {
    super(item ? `Could not reconcile ${item.item_name || item.id}: ${reason}` : `Reconciliation failed: ${reason}`);
  }
}

interface RegisterRow {
  id: string;
  item_id: string;
  opening_stock: number | null;
  opening_value: number | null;
}

interface VoucherSum {
  item_id: string;
  pricing_id: string;
  io_type: string;
  qty: number | null;
  value: number | null;
}

const marks = (count: number) => Array.from({ length: count }, () => '?').join(', ');

async function readChunk(tx: UnitOfWork, ids: readonly string[]): Promise<{ rows: RegisterRow[]; sums: Map<string, VoucherSum> }> {
  const params: SqlValue[] = [...ids];
  const rows = await tx.select<RegisterRow>(
    `SELECT id, item_id, opening_stock, opening_value FROM ${PRICES} WHERE item_id IN (${marks(ids.length)}) AND is_active = ?`,
    [...params, 'Y'],
  );
  const found = await tx.select<VoucherSum>(
    `SELECT i.item_id AS item_id, i.pricing_id AS pricing_id, i.io_type AS io_type, SUM(i.qnty_shipped) AS qty, SUM(i.item_total_excl) AS value ` +
      `FROM ${LINES} i INNER JOIN ${VOUCHERS} m ON m.id = i.master_id AND m.cid = i.cid ` +
      `WHERE i.item_id IN (${marks(ids.length)}) AND i.is_active = ? AND m.is_active = ? GROUP BY i.item_id, i.pricing_id, i.io_type`,
    [...params, 'Y', 'Y'],
  );
  const sums = new Map<string, VoucherSum>();
  for (const sum of found) sums.set(`${text(sum.item_id)}|${text(sum.pricing_id)}|${text(sum.io_type)}`, sum);
  return { rows, sums };
}

/** The register of one price row rebuilt from its sums. */
function rebuilt(row: RegisterRow, sums: Map<string, VoucherSum>): Record<string, number> {
  const key = `${text(row.item_id)}|${text(row.id)}`;
  const inward = sums.get(`${key}|I`);
  const outward = sums.get(`${key}|O`);
  const inQty = num(inward?.qty);
  const inValue = num(inward?.value);
  const outQty = num(outward?.qty);
  const outValue = num(outward?.value);
  return {
    inward_stock: inQty,
    inward_value: inValue,
    outward_stock: outQty,
    outward_value: outValue,
    closing_stock: num(row.opening_stock) + inQty - outQty,
    closing_value: num(row.opening_value) + inValue - outValue,
  };
}

export async function reconcileItems(items: readonly ReconcileItem[], progress?: (position: number) => void): Promise<number> {
  const writes: WriteResult[] = [];
  const owners: ReconcileItem[] = [];
  let reading: ReconcileItem | null = null;
  try {
    await unitOfWork(async (tx) => {
      for (let start = 0; start < items.length; start += CHUNK) {
        const chunk = items.slice(start, start + CHUNK);
        reading = chunk[0] ?? null;
        const { rows, sums } = await readChunk(
          tx,
          chunk.map((i) => i.id),
        );
        reading = null;
        const byItem = new Map<string, RegisterRow[]>();
        for (const row of rows) byItem.set(text(row.item_id), [...(byItem.get(text(row.item_id)) ?? []), row]);
        chunk.forEach((item, i) => {
          // Queued is not reconciled: the last item counts only once the unit has committed.
          progress?.(Math.min(start + i + 1, items.length - 1));
          for (const row of byItem.get(item.id) ?? []) {
            owners.push(item);
            writes.push(tx.updateRows(PRICES, rebuilt(row, sums), { id: row.id }, { mustChange: `The stock row of ${item.item_name || item.id}` }));
          }
        });
        // Lets the dialog draw its counter between chunks.
        await new Promise<void>((resolve) => setTimeout(resolve, 0));
      }
    });
  } catch (error) {
    const failed = failedStep(error);
    if (failed) throw new ReconcileFailed(owners[failed.index] ?? null, failed.reason);
    throw new ReconcileFailed(reading, error instanceof Error ? error.message : String(error));
  }
  progress?.(items.length);
  // A sum by hand: a full rebuild may hold more writes than a call takes arguments.
  return writes.reduce((sum, write) => sum + write.rowsAffected, 0);
}

export async function reconcileItemStock(itemId: string): Promise<number> {
  try {
    return await reconcileItems([{ id: itemId }]);
  } catch (error) {
    console.error('Error in reconcile', itemId, error);
    return 0;
  }
}
