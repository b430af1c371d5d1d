// Ledgers: the queries every page uses to find them and the writers that
// store them. Rows come in the database's order; only the balance lists sort,
// by id, the order the view's grouping gave them.
//
// Reads (a failed list read answers [] after the data layer has logged it):
//   listLedgerBalances()            every active ledger with its balance, by id (the figures
//                                   of view_ledger_list)
//   listLedgerBalancesByGroup(g)    the same, of account group g
//   readLedgerList(g)               the same for a list page (g 0: every ledger), throwing on a
//                                   failed read, so the page can tell it from an empty list
//   listLedgers()                   active ledgers (view_ledgers), at most 300
//   listCashBankLedgers()           active bank (13) and cash (16) ledgers, at most 300
//   listLedgersByGroup(g)           active ledgers of group g, no limit
//   getLedger(id)                   the ledger row, active or not, or null; a failed read throws
//   findLedgerByPhone(phone)        the first live customer (group 26) with that phone, or null;
//                                   a failed read throws
//   findLedgerByPhoneIn(tx, phone)  the same, read inside a unit of work (so a customer made
//                                   later in that unit cannot be made twice)
//
// Writers (each one write of its own; the record is completed first):
//   insertLedger(record)       gives the record, in place, a new id, the session company,
//                              create_by, create_on now and update_on 0, and inserts it;
//                              answers rows written, 0 on failure
//   createLedger(record)       as insertLedger on a copy; answers { success, data: the copy }
//   updateLedger(id, record)   writes every column given but id to the ledger of `id`;
//                              answers rows written, 0 on failure
//   completeLedger(record)     the completion insertLedger does, in place
//   createLedgerIn(tx, record) as createLedger inside a caller's unit of work: completes a copy
//                              and queues its INSERT; answers { data: the copy, written }

import { QueryBuilder, TableNames, ViewNames, creationStamp, insertRow, updateRows, type UnitOfWork, type WriteResult } from '../db';
import { REPORT_UNREADABLE } from '../db/errorText';
import { AccountGroupIds } from '../db/lists';
import { newId } from '../session/ids';
import type { LedgerBalanceRow, LedgerRecord } from './records';

/** The most rows the ledger selects offer. */
export const LEDGER_LIST_LIMIT = 300;

async function rows<Row>(query: QueryBuilder): Promise<Row[]> {
  return (await query.getRows<Row>()) ?? [];
}

// A ledger's balance is the sum over all its posting rows (a voided row holds
// 0 on both sides), taken per ledger so that each sum is one probe of the
// covering balance index; joining every posting and grouping, as the view
// does, reads a year of postings on every open.
const BALANCE = `(SELECT coalesce(sum(a.debit - a.credit), 0) FROM ${TableNames.APP_LEDGER_ACCOUNT} a WHERE a.ledger_id = l.id) AS balance`;
const BALANCE_COLUMNS = ['l.id', 'l.ledger_name', 'l.group_id', 'l.group_name', 'l.ledger_phone_no', 'l.ledger_city', BALANCE];

const ledgerBalances = (where: string, params: readonly (string | number)[] = []) =>
  new QueryBuilder().select(BALANCE_COLUMNS).from(`${TableNames.APP_LEDGER_MASTER} l`).where(where, params).orderBy('l.id');

export function listLedgerBalances(): Promise<LedgerBalanceRow[]> {
  return rows(ledgerBalances("l.is_active = 'Y'"));
}

export function listLedgerBalancesByGroup(groupId: number): Promise<LedgerBalanceRow[]> {
  return rows(ledgerBalances("l.is_active = 'Y' AND l.group_id = ?", [groupId]));
}

export async function readLedgerList(groupId: number): Promise<LedgerBalanceRow[]> {
  const query = groupId === 0 ? ledgerBalances("l.is_active = 'Y'") : ledgerBalances("l.is_active = 'Y' AND l.group_id = ?", [groupId]);
  const found = await query.getRows<LedgerBalanceRow>();
  if (!found) throw new Error(REPORT_UNREADABLE);
  return found;
}

export function listLedgers(): Promise<LedgerRecord[]> {
  return rows(new QueryBuilder().from(ViewNames.VIEW_LEDGERS).limit(LEDGER_LIST_LIMIT));
}

export function listCashBankLedgers(): Promise<LedgerRecord[]> {
  return rows(
    new QueryBuilder()
      .from(ViewNames.VIEW_LEDGERS)
      .where('group_id = ? OR group_id = ? ', [AccountGroupIds.BANK_AC, AccountGroupIds.CASH_IN_HAND])
      .limit(LEDGER_LIST_LIMIT),
  );
}

export function listLedgersByGroup(groupId: number): Promise<LedgerRecord[]> {
  return rows(new QueryBuilder().from(ViewNames.VIEW_LEDGERS).where('group_id = ? ', [groupId]));
}

export async function getLedger(id: string): Promise<LedgerRecord | null> {
  console.log('getLedger ID: ' + id);
  const row = await new QueryBuilder().from(TableNames.APP_LEDGER_MASTER).get<LedgerRecord>(id);
  console.log(row);
  return row;
}

// A phone number makes a sale's party only among live customers: a supplier
// or a deactivated ledger holding the same number never becomes the buyer.
const customerByPhone = (phone: string) =>
  new QueryBuilder()
    .from(TableNames.APP_LEDGER_MASTER)
    .where("ledger_phone_no = ? AND group_id = ? AND is_active = 'Y'", [phone, AccountGroupIds.SUNDRY_DEBTOR])
    .limit(1);

export function findLedgerByPhone(phone: string): Promise<LedgerRecord | null> {
  return customerByPhone(phone).getRow<LedgerRecord>();
}

export async function findLedgerByPhoneIn(tx: UnitOfWork, phone: string): Promise<LedgerRecord | null> {
  const { query, params } = customerByPhone(phone).buildQuery();
  return (await tx.select<LedgerRecord>(query, params))[0] ?? null;
}

/** Gives `record` a new id and the creation stamp, in place; throws without a signed-in company. */
export function completeLedger<T extends Partial<LedgerRecord>>(record: T): T & Pick<LedgerRecord, 'id' | 'cid' | 'create_by' | 'create_on' | 'update_on'> {
  const stamp = creationStamp();
  return Object.assign(record, { id: newId(TableNames.APP_LEDGER_MASTER), ...stamp });
}

export async function insertLedger(record: Partial<LedgerRecord>): Promise<number> {
  try {
    completeLedger(record);
  } catch (error) {
    console.error({ err: 'Error in creating a ledger', error });
    return 0;
  }
  return insertRow(TableNames.APP_LEDGER_MASTER, record);
}

export async function createLedger(record: Partial<LedgerRecord>): Promise<{ success: boolean; data: Partial<LedgerRecord> }> {
  const data = { ...record };
  const written = await insertLedger(data);
  return { success: written > 0, data };
}

export function createLedgerIn(tx: UnitOfWork, record: Partial<LedgerRecord>): { data: Partial<LedgerRecord>; written: WriteResult } {
  const data = completeLedger({ ...record });
  return { data, written: tx.insertRow(TableNames.APP_LEDGER_MASTER, data) };
}

export function updateLedger(id: string, record: Partial<LedgerRecord>): Promise<number> {
  const values: Partial<LedgerRecord> = { ...record };
  delete values.id;
  return updateRows(TableNames.APP_LEDGER_MASTER, values, { id });
}
