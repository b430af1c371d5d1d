// A small client of the cloud document store's REST interface, used without
// signing in, for the login history only: get, set and delete a document and
// query one collection on one field by equality. It is set up once per
// process from the deployment settings.

import { DeploymentSettings } from './settings';
import { currentCompanyId, StorageKeys } from './storage';

/** The seven settings of the cloud client's web configuration. */
export interface CloudConfig {
  apiKey: string;
  authDomain: string;
  projectId: string;
  storageBucket: string;
  messagingSenderId: string;
  appId: string;
  measurementId: string;
}

export const CloudCollections = {
  APP_COMPANY_DETAIL: 'APP_COMPANY_DETAIL',
  APP_COMPANY: 'APP_COMPANY',
  APP_LOG_HISTORY: 'APP_LOG_HISTORY',
} as const;

/** A document or collection, as its path segments from the root. */
export interface CloudPath {
  readonly segments: readonly string[];
}

export interface CloudDocument {
  id: string;
  data: Record<string, unknown>;
}

export interface QueryResult {
  docs: CloudDocument[];
}

type TypedValue =
  | { stringValue: string }
  | { integerValue: string }
  | { doubleValue: number }
  | { booleanValue: boolean }
  | { nullValue: null };

function encodeValue(value: unknown): TypedValue {
  if (typeof value === 'string') return { stringValue: value };
  if (typeof value === 'boolean') return { booleanValue: value };
  if (typeof value === 'number') return Number.isInteger(value) ? { integerValue: String(value) } : { doubleValue: value };
  if (value === null || value === undefined) return { nullValue: null };
  throw new Error(`The document store cannot hold a value of type ${typeof value}`);
}

function decodeValue(typed: unknown): unknown {
  if (!typed || typeof typed !== 'object') return undefined;
  const t = typed as Record<string, unknown>;
  if ('stringValue' in t) return t.stringValue;
  if ('integerValue' in t) return Number(t.integerValue);
  if ('doubleValue' in t) return Number(t.doubleValue);
  if ('booleanValue' in t) return t.booleanValue;
  return null;
}

function decodeDocument(wire: unknown): CloudDocument | null {
  if (!wire || typeof wire !== 'object') return null;
  const { name, fields } = wire as { name?: unknown; fields?: unknown };
  if (typeof name !== 'string') return null;
  const data: Record<string, unknown> = {};
  if (fields && typeof fields === 'object') for (const [k, v] of Object.entries(fields)) data[k] = decodeValue(v);
  return { id: name.slice(name.lastIndexOf('/') + 1), data };
}

export class CloudStore {
  private readonly base: string;

  constructor(
    private readonly config: CloudConfig,
    endpoint: string,
  ) {
    this.base = `${endpoint.replace(/\/+$/, '')}/v1/projects/${encodeURIComponent(config.projectId)}/databases/(default)/documents`;
  }

  private url(path: CloudPath, suffix = ''): string {
    const segments = path.segments.map(encodeURIComponent).join('/');
    return `${this.base}${segments ? `/${segments}` : ''}${suffix}?key=${encodeURIComponent(this.config.apiKey)}`;
  }

  private async request(url: string, init: RequestInit): Promise<unknown> {
    const response = await fetch(url, init);
    if (response.status === 404 && init.method === 'GET') return null;
    if (!response.ok) throw new Error(`The document store answered status ${response.status}`);
    return (await response.json()) as unknown;
  }

  async getDoc(path: CloudPath, signal?: AbortSignal): Promise<CloudDocument | null> {
    return decodeDocument(await this.request(this.url(path), { method: 'GET', signal }));
  }

  async setDoc(path: CloudPath, data: Record<string, unknown>, signal?: AbortSignal): Promise<void> {
    const fields: Record<string, TypedValue> = {};
    for (const [k, v] of Object.entries(data)) fields[k] = encodeValue(v);
    await this.request(this.url(path), {
      method: 'PATCH',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ fields }),
      signal,
    });
  }

  async deleteDoc(path: CloudPath, signal?: AbortSignal): Promise<void> {
    await this.request(this.url(path), { method: 'DELETE', signal });
  }

  /** The documents of `collection` whose `field` equals `value`. */
  async queryEqual(collection: CloudPath, field: string, value: unknown, signal?: AbortSignal): Promise<QueryResult> {
    const parent: CloudPath = { segments: collection.segments.slice(0, -1) };
    const collectionId = collection.segments[collection.segments.length - 1];
    const body = {
      structuredQuery: {
        from: [{ collectionId }],
        where: { fieldFilter: { field: { fieldPath: field }, op: 'EQUAL', value: encodeValue(value) } },
      },
    };
    const answer = await this.request(this.url(parent, ':runQuery'), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
      signal,
    });
    const docs: CloudDocument[] = [];
    // An empty answer may hold one entry with no document (only a read time).
    if (Array.isArray(answer))
      for (const entry of answer) {
        const doc = decodeDocument((entry as { document?: unknown })?.document);
        if (doc) docs.push(doc);
      }
    return { docs };
  }
}

let store: CloudStore | null = null;

/** The settings a build carries; tests and other deployments may pass their own. */
export function deploymentCloudConfig(): { config: CloudConfig; endpoint: string } {
  const { endpoint, ...config } = DeploymentSettings.documentStore;
  return { config, endpoint };
}

/** Sets the client up once per process; later calls keep the first client. */
export function setupCloudStore(settings = deploymentCloudConfig()): CloudStore {
  if (!store) store = new CloudStore(settings.config, settings.endpoint);
  return store;
}

/** Replaces the client (tests, or a deployment chosen at run time). */
export function replaceCloudStore(next: CloudStore | null): void {
  store = next;
}

export function cloudStore(): CloudStore {
  return store ?? setupCloudStore();
}

/** The cloud document of a company: "PLATE-WISE" / company id. */
export function companyDocOf(companyId: string): CloudPath {
  if (typeof companyId !== 'string' || companyId === '') throw new Error('No company for a cloud document');
  return { segments: [StorageKeys.APP_NAME, companyId] };
}

export function companyDoc(): CloudPath {
  return companyDocOf(currentCompanyId());
}

export function childPath(parent: CloudPath, ...segments: string[]): CloudPath {
  return { segments: [...parent.segments, ...segments] };
}

/** A query's documents as plain records with their document id as `id`. */
export function docsToRows(result: QueryResult | null | undefined): Record<string, unknown>[] {
  return (result?.docs ?? []).map((d) => ({ ...d.data, id: d.id }));
}
