// The web view's own indexed database "norlace", which keeps the local login
// history. It is opened afresh for every operation; no connection is kept.
// Pages reach it through the `LocalDb` interface so the history's rules can
// be run without a web view.

export const LOCAL_DB_NAME = 'norlace';
export const LOCAL_DB_VERSION = 20250210;

export type LocalStoreName = 'APP_LOG_HISTORY' | 'CRM_SOFT_USER' | 'CRM_COMPANY';
export type LocalRow = Record<string, unknown> & { id: string };

const STORES: Record<LocalStoreName, readonly string[]> = {
  APP_LOG_HISTORY: ['iid', 'cid', 'updateOn'],
  CRM_SOFT_USER: ['appName', 'companyId', 'contactId', 'lastActive', 'updateOn'],
  CRM_COMPANY: ['appName', 'lastActive', 'updateOn'],
};

export interface LocalDb {
  put(store: LocalStoreName, row: LocalRow): Promise<void>;
  remove(store: LocalStoreName, id: string): Promise<void>;
  /** The rows whose indexed field equals `value`, in key order. */
  byIndex(store: LocalStoreName, index: string, value: IDBValidKey): Promise<LocalRow[]>;
}

function promised<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB request failed'));
  });
}

function openDb(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open(LOCAL_DB_NAME, LOCAL_DB_VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const [name, indexes] of Object.entries(STORES)) {
        const store = db.objectStoreNames.contains(name)
          ? request.transaction!.objectStore(name)
          : db.createObjectStore(name, { keyPath: 'id' });
        for (const index of indexes) if (!store.indexNames.contains(index)) store.createIndex(index, index, { unique: false });
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error(`Cannot open the local database ${LOCAL_DB_NAME}`));
    request.onblocked = () => reject(new Error(`The local database ${LOCAL_DB_NAME} is held open elsewhere`));
  });
}

async function withStore<T>(factory: IDBFactory, store: LocalStoreName, mode: IDBTransactionMode, work: (s: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await openDb(factory);
  try {
    const tx = db.transaction(store, mode);
    const done = new Promise<void>((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction failed'));
      tx.onabort = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
    });
    // Both awaited together: a failed request also fails its transaction,
    // and that second rejection must not go unhandled.
    const [result] = await Promise.all([promised(work(tx.objectStore(store))), done]);
    return result;
  } finally {
    db.close();
  }
}

export function indexedDbLocalDb(factory: () => IDBFactory = () => indexedDB): LocalDb {
  return {
    async put(store, row) {
      await withStore(factory(), store, 'readwrite', (s) => s.put(row));
    },
    async remove(store, id) {
      await withStore(factory(), store, 'readwrite', (s) => s.delete(id));
    },
    async byIndex(store, index, value) {
      return (await withStore(factory(), store, 'readonly', (s) => s.index(index).getAll(value))) as LocalRow[];
    },
  };
}

/** A local database in memory, with the same rules (rows replaced by id, index reads in key order). */
export function memoryLocalDb(): LocalDb & { rows(store: LocalStoreName): LocalRow[] } {
  const data = new Map<LocalStoreName, Map<string, LocalRow>>();
  const table = (s: LocalStoreName) => {
    if (!data.has(s)) data.set(s, new Map());
    return data.get(s)!;
  };
  const sorted = (s: LocalStoreName) => [...table(s).values()].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return {
    async put(store, row) {
      table(store).set(row.id, structuredClone(row));
    },
    async remove(store, id) {
      table(store).delete(id);
    },
    async byIndex(store, index, value) {
      return sorted(store).filter((r) => r[index] === value).map((r) => structuredClone(r));
    },
    rows: (store) => sorted(store),
  };
}

let current: LocalDb | null = null;

/** The local database the interface uses: the web view's own unless replaced. */
export function localDb(): LocalDb {
  return current ?? (current = indexedDbLocalDb());
}

export function setLocalDb(next: LocalDb | null): void {
  current = next;
}

export async function putLocalRow(store: LocalStoreName, row: LocalRow): Promise<void> {
  await localDb().put(store, { ...row, updateOn: 0 });
}

export async function deleteLocalRow(store: LocalStoreName, id: string): Promise<void> {
  await localDb().remove(store, id);
}
