// The login history: one entry per user record, rewritten at every sign-in,
// in the local database and in the cloud document store under the same log
// id. The local entry is what counts; the cloud step is best effort, with a
// time limit so a slow or absent network cannot hold up the sign-in.

import { childPath, cloudStore, CloudCollections, companyDocOf } from './cloudStore';
import { deleteLocalRow, localDb, putLocalRow } from './localDb';

const STORE = 'APP_LOG_HISTORY';
export const CLOUD_HISTORY_TIME_LIMIT_MS = 5000;

export interface LoginHistoryUser {
  iid?: unknown;
  companyId?: unknown;
}

export interface SaveLogHistoryOptions {
  now?: () => number;
  cloudTimeLimitMs?: number;
}

/** The log id of the local entry of `iid`, or the empty text. */
export async function localLogId(iid: string): Promise<string> {
  const rows = await localDb().byIndex(STORE, 'iid', iid);
  return rows.length > 0 ? String(rows[0].id) : '';
}

async function saveRemote(logId: string, iid: string, cid: string, now: () => number, limitMs: number): Promise<void> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(new Error(`no answer within ${limitMs} ms`)), limitMs);
  try {
    const store = cloudStore();
    const collection = childPath(companyDocOf(cid), CloudCollections.APP_LOG_HISTORY);
    const found = await store.queryEqual(collection, 'iid', iid, abort.signal);
    for (const doc of found.docs) {
      try {
        await store.deleteDoc(childPath(collection, doc.id), abort.signal);
      } catch (e) {
        if (abort.signal.aborted) throw e;
        console.error('Failed to delete remote log history:', e);
      }
    }
    await store.setDoc(childPath(collection, logId), { iid, cid, updateOn: now() }, abort.signal);
  } finally {
    clearTimeout(timer);
  }
}

export async function saveLogHistory(logId: string, user: LoginHistoryUser, options: SaveLogHistoryOptions = {}): Promise<string> {
  const now = options.now ?? Date.now;
  try {
    const iid = user.iid;
    const cid = user.companyId;
    if (!logId || typeof iid !== 'string' || iid === '' || typeof cid !== 'string' || cid === '') {
      throw new Error('Missing required data for log history');
    }
    for (const row of await localDb().byIndex(STORE, 'iid', iid)) {
      try {
        await deleteLocalRow(STORE, String(row.id));
      } catch (e) {
        console.error('Failed to delete local log history:', e);
      }
    }
    await putLocalRow(STORE, { id: logId, iid, cid });

    try {
      await saveRemote(logId, iid, cid, now, options.cloudTimeLimitMs ?? CLOUD_HISTORY_TIME_LIMIT_MS);
    } catch (e) {
      console.error('Failed to update remote log history:', e);
    }
    return logId;
  } catch (e) {
    console.error('saveLogHistory failed:', e);
    throw e;
  }
}
