// The running stock register of each price-and-stock row, moved by voucher
// lines as they are added, changed and removed. It keeps, for every row:
//   closing = opening + inward - outward   (quantities and values alike), and
//   inward / outward = the sums of qnty_shipped and item_total_excl over the
//   live lines of live inward / outward vouchers on that row,
// which is what the stock reconciliation rebuilds from the lines. A line
// moves the row of its `pricing_id` in the direction of its header's
// `io_type`: "I" inward, "O" outward, anything else not at all.
//
// Each move comes in two forms. `...In(tx, ...)` queues its statement in the
// caller's unit and answers the handles (none for "N"); a price row that no
// row holds fails the unit ("the stock of price row X was not found"). The
// stand-alone form runs alone and answers the rows affected, 0 for "N" or on
// a failure, which it logs as "Error in runSQL".
//
//   updateInwardStock(id, quantity, value, add)       inward and closing + (add) or - (not add)
//   updateOutwardStock(id, quantity, value, reverse)  outward +, closing - ; reversed: the opposite
//   applyStockNewLine(header, line)                   a line added
//   reverseStockLine(header, line)                    a line removed: the undo of its addition
//   applyStockEditedLine(header, newLine, oldLine)    a line changed: by the differences to oldLine
//                                                     (a line moved to another price row takes its
//                                                     old amounts off that row and puts the new on its own)

import { rowsWritten, TableNames, unitOfWork, type UnitOfWork, type WriteResult } from '../db';
import { num, text, type VoucherLineRecord, type VoucherMaster } from './records';

type StockLine = Pick<VoucherLineRecord, 'pricing_id' | 'qnty_shipped' | 'item_total_excl'>;
type StockHeader = Pick<VoucherMaster, 'io_type'>;

const INWARD_ADD = `UPDATE ${TableNames.RESTRO_INVENTORY_PRICE_N_STK} SET inward_stock = inward_stock + ?, inward_value = inward_value + ?, closing_stock = closing_stock + ?, closing_value = closing_value + ? WHERE id = ?`;
const INWARD_TAKE = INWARD_ADD.replaceAll('+', '-');
const OUTWARD_ADD = `UPDATE ${TableNames.RESTRO_INVENTORY_PRICE_N_STK} SET outward_stock = outward_stock + ?, outward_value = outward_value + ?, closing_stock = closing_stock - ?, closing_value = closing_value - ? WHERE id = ?`;
const OUTWARD_TAKE = `UPDATE ${TableNames.RESTRO_INVENTORY_PRICE_N_STK} SET outward_stock = outward_stock - ?, outward_value = outward_value - ?, closing_stock = closing_stock + ?, closing_value = closing_value + ? WHERE id = ?`;

function move(tx: UnitOfWork, query: string, id: string, quantity: number, value: number): WriteResult {
  return tx.runSQL(query, [quantity, value, quantity, value, id], { mustChange: `the stock of price row ${id}` });
}

export function updateInwardStockIn(tx: UnitOfWork, id: string, quantity: number, value: number, add: boolean): WriteResult {
  return move(tx, add ? INWARD_ADD : INWARD_TAKE, id, quantity, value);
}

export function updateOutwardStockIn(tx: UnitOfWork, id: string, quantity: number, value: number, reverse: boolean): WriteResult {
  return move(tx, reverse ? OUTWARD_TAKE : OUTWARD_ADD, id, quantity, value);
}

/** The line's own amounts on its row, added (sign 1) or taken off (sign -1). */
function moveLineIn(tx: UnitOfWork, header: StockHeader, line: StockLine, sign: 1 | -1, quantity: number, value: number): WriteResult[] {
  const id = text(line.pricing_id);
  if (header.io_type === 'I') return [updateInwardStockIn(tx, id, quantity, value, sign === 1)];
  if (header.io_type === 'O') return [updateOutwardStockIn(tx, id, quantity, value, sign === -1)];
  return [];
}

export function applyStockNewLineIn(tx: UnitOfWork, header: StockHeader, line: StockLine): WriteResult[] {
  return moveLineIn(tx, header, line, 1, num(line.qnty_shipped), num(line.item_total_excl));
}

export function reverseStockLineIn(tx: UnitOfWork, header: StockHeader, line: StockLine): WriteResult[] {
  return moveLineIn(tx, header, line, -1, num(line.qnty_shipped), num(line.item_total_excl));
}

export function applyStockEditedLineIn(tx: UnitOfWork, header: StockHeader, newLine: StockLine, oldLine: StockLine): WriteResult[] {
  if (text(newLine.pricing_id) !== text(oldLine.pricing_id)) {
    return [...reverseStockLineIn(tx, header, oldLine), ...applyStockNewLineIn(tx, header, newLine)];
  }
  const dq = num(newLine.qnty_shipped) - num(oldLine.qnty_shipped);
  const dv = num(newLine.item_total_excl) - num(oldLine.item_total_excl);
  return moveLineIn(tx, header, newLine, 1, dq, dv);
}

async function moveAlone(writes: (tx: UnitOfWork) => WriteResult[], detail: () => Record<string, unknown>): Promise<number> {
  try {
    return rowsWritten(...(await unitOfWork(writes)));
  } catch (error) {
    console.error({ err: 'Error in runSQL', error, ...detail() });
    return 0;
  }
}

export function updateInwardStock(id: string, quantity: number, value: number, add: boolean): Promise<number> {
  return moveAlone((tx) => [updateInwardStockIn(tx, id, quantity, value, add)], () => ({ query: add ? INWARD_ADD : INWARD_TAKE, params: [quantity, value, quantity, value, id] }));
}

export function updateOutwardStock(id: string, quantity: number, value: number, reverse: boolean): Promise<number> {
  return moveAlone((tx) => [updateOutwardStockIn(tx, id, quantity, value, reverse)], () => ({ query: reverse ? OUTWARD_TAKE : OUTWARD_ADD, params: [quantity, value, quantity, value, id] }));
}

export function applyStockNewLine(header: StockHeader, line: StockLine): Promise<number> {
  return moveAlone((tx) => applyStockNewLineIn(tx, header, line), () => ({ header: header.io_type, line: line.pricing_id }));
}

export function reverseStockLine(header: StockHeader, line: StockLine): Promise<number> {
  return moveAlone((tx) => reverseStockLineIn(tx, header, line), () => ({ header: header.io_type, line: line.pricing_id }));
}

export function applyStockEditedLine(header: StockHeader, newLine: StockLine, oldLine: StockLine): Promise<number> {
  return moveAlone((tx) => applyStockEditedLineIn(tx, header, newLine, oldLine), () => ({ header: header.io_type, line: newLine.pricing_id }));
}
