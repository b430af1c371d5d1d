// Test helpers for the access layer: an in-memory web storage holding a
// session, and a recording stand-in for the SQL service.

import type { InvokeArgs, InvokeReply, RawCall, Transport } from '../platform/invoke';
import { InvokeError, setTransport } from '../platform/invoke';
import { MemoryStorage } from '../session/memoryStorage';
import { StorageKeys } from '../session/storage';
import type { BatchStatement } from '../platform/sql';
import { forgetLoadedDatabases } from './connection';
import type { TableDefinition } from './tableDefinition';

export function memoryStorage(): Storage {
  return new MemoryStorage();
}

/**
 * Puts a signed-in session for `companyId` (with any further session fields)
 * into a fresh in-memory local storage, as a new session: no company file
 * counts as loaded yet.
 */
export function signInAs(companyId: unknown, session: Record<string, unknown> = {}): void {
  forgetLoadedDatabases();
  const storage = memoryStorage();
  (globalThis as { localStorage?: Storage }).localStorage = storage;
  storage.setItem(StorageKeys.SOFT_USER, JSON.stringify({ id: 'U1', companyId, ...session }));
}

export interface SentCall {
  cmd: string;
  args: InvokeArgs;
}

/** How the fake answers one execute or select: a value, or a thrown InvokeError for a rejection. */
export type FakeAnswer = (query: string, values: unknown[]) => unknown;

/**
 * Records every command and answers like the service: load answers its
 * `db`, execute [1, 0] and select [] unless the test says otherwise. A batch
 * answers each statement as execute (or select, for `rows`) would, and is
 * refused as the service refuses it: "statement K: message", or "no row
 * changed" for a `mustChange` statement answered 0 rows.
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
      case 'plugin:sql|batch':
        return { kind: 'json', value: this.answerBatch(a.statements as BatchStatement[]) };
      case 'plugin:sql|close':
        return { kind: 'json', value: true };
      default:
        throw new InvokeError(`command ${cmd} not found`);
    }
  }

  private answerBatch(statements: BatchStatement[]): unknown[] {
    return statements.map((s, i) => {
      let answer: unknown;
      try {
        answer = s.rows ? this.onSelect(s.query, [...s.values]) : this.onExecute(s.query, [...s.values]);
      } catch (error) {
        throw new InvokeError(`statement ${i}: ${error instanceof Error ? error.message : String(error)}`);
      }
      if (s.mustChange && !s.rows && (answer as [number, number])[0] === 0) throw new InvokeError(`statement ${i}: no row changed`);
      return answer;
    });
  }

  /** Every statement sent to execute or within a batch, in order (loads and selects left out). */
  statements(): { query: string; values: unknown[] }[] {
    return this.sent.flatMap(({ cmd, args }) => {
      if (cmd === 'plugin:sql|execute') return [{ query: String(args.query), values: (args.values as unknown[]) ?? [] }];
      if (cmd === 'plugin:sql|batch') return (args.statements as BatchStatement[]).map((s) => ({ query: s.query, values: [...s.values] }));
      return [];
    });
  }

  /** The texts of `statements()`. */
  queries(): string[] {
    return this.statements().map((s) => s.query);
  }

  /**
   * The sequence as short lines: "load sqlite:C1.db", "INSERT INTO …",
   * "select: …", and a batch as "batch: Q1 ; Q2" (a statement marked
   * "[must change]" or "[rows]" as sent).
   */
  lines(): string[] {
    return this.sent.map(({ cmd, args }) => {
      if (cmd === 'plugin:sql|load') return `load ${String(args.db)}`;
      if (cmd === 'plugin:sql|close') return 'close';
      if (cmd === 'plugin:sql|select') return `select: ${String(args.query)}`;
      if (cmd === 'plugin:sql|batch') {
        const statements = args.statements as BatchStatement[];
        return `batch: ${statements.map((s) => s.query + (s.mustChange ? ' [must change]' : '') + (s.rows ? ' [rows]' : '')).join(' ; ')}`;
      }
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
