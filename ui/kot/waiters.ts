// Waiters: the staff tickets are assigned to. Never deleted.
//
//   listWaiters()              live waiters by name; a failed read gives undefined
//   getWaiter(id)              row or null
//   insertWaiter(record)       gives the record its id and creation stamp, inserts it whole
//   updateWaiter(id, record)   name, code, contact number and status, with the change stamp
// Writers answer rows written, 0 on failure.

import { QueryBuilder, TableNames, changeStamp, creationStamp, insertRow, updateRows } from '../db';
import { newId } from '../session/ids';
import type { WaiterRecord } from './records';

export { blankWaiter } from './records';

export function listWaiters(): Promise<WaiterRecord[] | undefined> {
  return new QueryBuilder().from(TableNames.RESTRO_WAITERS).where('is_active = ?', ['Y']).orderBy('waiter_name ASC').getRows<WaiterRecord>();
}

export function getWaiter(id: string): Promise<WaiterRecord | null> {
  return new QueryBuilder().from(TableNames.RESTRO_WAITERS).where('id = ?', [id]).getRow<WaiterRecord>();
}

export async function insertWaiter(record: Partial<WaiterRecord>): Promise<number> {
  try {
    record.id = newId(TableNames.RESTRO_WAITERS);
    Object.assign(record, creationStamp());
  } catch (error) {
    console.error({ err: 'Error in adding a waiter', error });
    return 0;
  }
  return insertRow(TableNames.RESTRO_WAITERS, record);
}

export function updateWaiter(id: string, record: Pick<WaiterRecord, 'waiter_name' | 'waiter_code' | 'contact_no' | 'status'>): Promise<number> {
  const values = {
    waiter_name: record.waiter_name,
    waiter_code: record.waiter_code,
    contact_no: record.contact_no,
    status: record.status,
    ...changeStamp(),
  };
  return updateRows(TableNames.RESTRO_WAITERS, values, { id });
}
