// Web storage kept in memory, for tests that run outside a web view.

export class MemoryStorage implements Storage {
  private data = new Map<string, string>();
  get length() {
    return this.data.size;
  }
  clear() {
    this.data.clear();
  }
  getItem(k: string) {
    return this.data.has(k) ? this.data.get(k)! : null;
  }
  key(i: number) {
    return [...this.data.keys()][i] ?? null;
  }
  removeItem(k: string) {
    this.data.delete(k);
  }
  setItem(k: string, v: string) {
    this.data.set(k, String(v));
  }
  entries(): [string, string][] {
    return [...this.data.entries()];
  }
}

/** Puts a fresh, empty storage in place of the global `localStorage` and answers it. */
export function installMemoryStorage(): MemoryStorage {
  const storage = new MemoryStorage();
  // Defined rather than assigned, so it also replaces a getter-only localStorage.
  Object.defineProperty(globalThis, 'localStorage', { value: storage, configurable: true, writable: true });
  return storage;
}
