// Test helpers for the access layer: an in-memory web storage holding a
// session, and a recording stand-in for the SQL service.

import type { InvokeArgs, InvokeReply, RawCall, Transport } from '../platform/invoke';
import { InvokeError, setTransport } from '../platform/invoke';
import { MemoryStorage } from '../session/memoryStorage';
import { StorageKeys } from '../session/storage';
import type { TableDefinition } from './tableDefinition';

export function memoryStorage(): Storage {
  return new MemoryStorage();
}

/** Puts a signed-in session for `companyId` into a fresh in-memory local storage. */
export function signInAs(companyId: unknown): void {
  const storage = memoryStorage();
  (globalThis as { localStorage?: Storage }).localStorage = storage;
  storage.setItem(StorageKeys.SOFT_USER, JSON.stringify({ id: 'U1', companyId }));
}

export interface SentCall {
  cmd: string;
  args: InvokeArgs;
}

/** How the fake answers one execute or select: a value, or a thrown InvokeError for a rejection. */
export type FakeAnswer = (query: string, values: unknown[]) => unknown;

/**
 * Records every command and answers like the service: load answers its
 * `db`, execute [1, 0] and select [] unless the test says otherwise.
 */
export class RecordingSql implements Transport {
  readonly sent: SentCall[] = [];
  onExecute: FakeAnswer = () => [1, 0];
  onSelect: FakeAnswer = () => [];
  rejectLoad = false;
  /** Milliseconds each answer takes, so overlapping calls would show. */
  delay = 0;

  async call(cmd: string, args: InvokeArgs | RawCall): Promise<InvokeReply> {
    const a = args as InvokeArgs;
    this.sent.push({ cmd, args: a });
    if (this.delay) await new Promise((r) => setTimeout(r, this.delay));
    const query = String(a.query ?? '');
    const values = (a.values as unknown[]) ?? [];
    switch (cmd) {
      case 'plugin:sql|load':
        if (this.rejectLoad) throw new InvokeError('invalid connection url: ' + String(a.db));
        return { kind: 'json', value: a.db };
      case 'plugin:sql|execute':
        return { kind: 'json', value: this.onExecute(query, values) };
      case 'plugin:sql|select':
        return { kind: 'json', value: this.onSelect(query, values) };
      default:
        throw new InvokeError(`command ${cmd} not found`);
    }
  }

  /** The sequence as short lines: "load sqlite:C1.db", "BEGIN", "INSERT INTO …", "select: …". */
  lines(): string[] {
    return this.sent.map(({ cmd, args }) => {
      if (cmd === 'plugin:sql|load') return `load ${String(args.db)}`;
      if (cmd === 'plugin:sql|select') return `select: ${String(args.query)}`;
      return String(args.query);
    });
  }
}

/** A small table for the layer's tests, standing in for the real definitions. */
export const FIXTURE_WAITERS = {
  tableName: 'restro_waiters',
  columns: [
    { name: 'id', type: 'TEXT', nullable: false },
    { name: 'cid', type: 'TEXT', nullable: false },
    { name: 'waiter_name', type: 'TEXT', nullable: false },
    { name: 'sl_no', type: 'INTEGER', nullable: true },
    { name: 'rate', type: 'REAL', nullable: true },
    { name: 'is_active', type: 'TEXT', nullable: true, default: "'Y'" },
    { name: 'modify_on', type: 'INTEGER', nullable: true, default: '0' },
  ],
  primaryKey: ['id', 'cid'],
} as const satisfies TableDefinition;

/** A module standing in for './tables' (use with vi.mock). */
export function fixtureTables(): { TABLES: TableDefinition[]; tableDefinition: (name: string) => TableDefinition | undefined } {
  const TABLES: TableDefinition[] = [FIXTURE_WAITERS as unknown as TableDefinition];
  return { TABLES, tableDefinition: (name) => TABLES.find((t) => t.tableName === name) };
}

/** Signs in as `companyId` and routes every command to a fresh recording fake, which it answers. */
export function recordSqlAs(companyId: unknown): RecordingSql {
  signInAs(companyId);
  const sql = new RecordingSql();
  setTransport(sql);
  return sql;
}
