// The cloud user registry: three POST functions that read and update user and
// company records. Requests go from the page itself (fetch), not through the
// host's HTTP client. Every failure answers null and is not logged: replies
// carry personal data and password hashes.

import { DeploymentSettings } from './settings';
import { currentCompanyId, currentUserId } from './storage';

export const CrmEndpoints = {
  FS_GET_BY_ID: '/corvane/fsdb/get/id',
  FS_GET_ROWS: '/corvane/fsdb/get/rows',
  FS_UPDATE: '/corvane/fsdb/update',
} as const;

export const CrmTables = {
  CRM_COMPANY: 'CRM_COMPANY',
  CRM_SOFT_USER: 'CRM_SOFT_USER',
} as const;

export type CrmTableName = (typeof CrmTables)[keyof typeof CrmTables];

/** A registry record: the listed fields plus whatever else the registry holds. */
export type RegistryRecord = Record<string, unknown>;

/** A reply of the read functions. */
export interface CrmReply<T> {
  SUCCESS: number;
  CONTENTS: T;
}

const withoutTrailingSlash = (base: string): string => base.replace(/\/+$/, '');

// A setting written with a closing "/" must not double the slash before a path.
let registryBase: string = withoutTrailingSlash(DeploymentSettings.registryUrl);

/** Points the client at another registry (tests, a deployment chosen at run time). */
export function setRegistryBase(base: string): void {
  registryBase = withoutTrailingSlash(base);
}

export function registryAddress(endpoint: string): string {
  return `${registryBase}${endpoint}`;
}

export async function postJson(address: string, body: unknown): Promise<unknown | null> {
  try {
    const response = await fetch(address, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });
    if (response.status < 200 || response.status > 299) return null;
    return (await response.json()) as unknown;
  } catch {
    return null;
  }
}

function asReply<T>(value: unknown): CrmReply<T> | null {
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as CrmReply<T>) : null;
}

/** The number of records a reply reports; anything that is not a number counts as none. */
export function replyCount(reply: CrmReply<unknown> | null): number {
  const n = Number(reply?.SUCCESS);
  return Number.isFinite(n) ? n : 0;
}

export async function crmGetById(tableName: CrmTableName, id: string): Promise<CrmReply<RegistryRecord> | null> {
  return asReply(await postJson(registryAddress(CrmEndpoints.FS_GET_BY_ID), { tableName, params: { id } }));
}

export async function crmGetRows(tableName: CrmTableName, params: Record<string, unknown>): Promise<CrmReply<RegistryRecord[]> | null> {
  return asReply(await postJson(registryAddress(CrmEndpoints.FS_GET_ROWS), { tableName, params }));
}

export async function crmUpdate(
  endpointAddress: string,
  tableName: CrmTableName,
  columns: Record<string, unknown>,
  params: Record<string, unknown>,
): Promise<unknown | null> {
  return postJson(endpointAddress, { tableName, columns, params });
}

/** The user records of a phone number, as received (null when the registry did not answer). */
export function findUsersByPhone(phone: string): Promise<CrmReply<RegistryRecord[]> | null> {
  return crmGetRows(CrmTables.CRM_SOFT_USER, { phoneNo: phone });
}

/** A record as a page may hold it: never with the password hash. */
export function withoutPassword<T extends RegistryRecord>(record: T): Omit<T, 'password'> {
  const { password: _password, ...rest } = record;
  return rest;
}

/** The records of a reply's CONTENTS when it reports some; otherwise none. */
export function replyRecords(reply: CrmReply<RegistryRecord[]> | null): RegistryRecord[] {
  if (replyCount(reply) <= 0 || !Array.isArray(reply?.CONTENTS)) return [];
  return reply.CONTENTS.filter((r): r is RegistryRecord => r !== null && typeof r === 'object' && !Array.isArray(r));
}

/** The users of the signed-in company, of every application name, without passwords. */
export async function listCompanyUsers(): Promise<RegistryRecord[]> {
  const reply = await crmGetRows(CrmTables.CRM_SOFT_USER, { companyId: currentCompanyId() });
  return replyRecords(reply).map(withoutPassword);
}

export function fetchCompanyRecord(): Promise<CrmReply<RegistryRecord> | null> {
  return crmGetById(CrmTables.CRM_COMPANY, currentCompanyId());
}

/** Stamps the time of activity on the company and then on the user; never fails. */
export async function touchLastActive(now: () => number = Date.now): Promise<void> {
  const address = registryAddress(CrmEndpoints.FS_UPDATE);
  const companyTime = now();
  await crmUpdate(address, CrmTables.CRM_COMPANY, { lastActive: companyTime, updateOn: companyTime }, { id: currentCompanyId() });
  const userTime = now();
  await crmUpdate(address, CrmTables.CRM_SOFT_USER, { lastActive: userTime, updateOn: userTime }, { id: currentUserId() });
}
