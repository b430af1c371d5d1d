// A new company file per test and plain SQL on it, past the data layer: for
// bridge tests that set up rows no page would write, or read what was stored.
import { expect } from 'vitest';
import { signInAs } from '../db/testSupport';
import { ensureCompanySchema } from '../db/upgrade';
import { invoke } from '../platform/invoke';

export type Row = Record<string, unknown>;

let company = '';
let serial = 0;

/** Signs in (with any further session fields) to a new, upgraded company file; answers its id. */
export async function freshCompany(prefix: string, session: Row = {}): Promise<string> {
  company = `${prefix}${Date.now()}${++serial}`;
  signInAs(company, session);
  expect(await ensureCompanySchema()).toEqual({ ok: true });
  return company;
}

/** One statement on the current company's file. */
export async function sql(query: string, values: unknown[] = []): Promise<Row[]> {
  const db = `sqlite:${company}.db`;
  await invoke('plugin:sql|load', { db });
  if (/^\s*select/i.test(query)) return invoke<Row[]>('plugin:sql|select', { db, query, values });
  await invoke('plugin:sql|execute', { db, query, values });
  return [];
}
