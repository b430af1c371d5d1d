// The web-storage keys of the whole interface and the session getters. The
// session lives in local storage so it survives a restart; every getter reads
// it afresh, nothing is cached in memory.

import { DeploymentSettings } from './settings';

export const StorageKeys = {
  SOFT_USER: 'platewise.softuser',
  APP_COMPANY: 'platewise.appcompany',
  APP_COMPANY_DETAIL: 'platewise.appcompany1',
  DASHBOARD: 'platewise.dashboard',
  APP_NAME: 'PLATE-WISE',
  APP_THEME: 'platewise.theme',
  APP_VERSION: 'platewise.version',
  DB_VERSION: 'platewise.db-version',
  APP_EXE: 'platewise.exe',
  APP_DOWNLOAD_URL: DeploymentSettings.installerDownloadUrl,
  APP_DOWNLOAD_DIR: 'platewise.update.location',
  BACKUP_DIR: 'platewise.backup.location',
  PRINT_DOWNLOAD_URL: DeploymentSettings.printDownloadUrl,
  /** The application setup page's saved settings: a JSON list of setting records. */
  APP_SETTINGS: 'platewise.settings',
} as const;

/** The signed-in user's registry record, without its password. */
export interface SessionUser {
  id: string;
  companyId?: string;
  deviceId?: string;
  contactId?: string;
  lastActive?: number;
  companyName?: string;
  [field: string]: unknown;
}

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function saveLocal(key: string, value: unknown): void {
  storage()?.setItem(key, JSON.stringify(value));
}

/**
 * The parsed value under `key`, or an empty record when absent. A value that
 * is not valid JSON counts as absent, so a damaged entry can never stop the
 * interface from starting.
 */
export function readLocal<T = Record<string, unknown>>(key: string): T {
  const text = storage()?.getItem(key);
  if (text == null) return {} as T;
  try {
    const value: unknown = JSON.parse(text);
    return (value ?? {}) as T;
  } catch {
    return {} as T;
  }
}

/** A key that holds plain text (the folder keys), '' when absent. */
export function readLocalText(key: string): string {
  return storage()?.getItem(key) ?? '';
}

export function saveLocalText(key: string, value: string): void {
  storage()?.setItem(key, value);
}

function sessionRecord(): Record<string, unknown> {
  const value = readLocal<unknown>(StorageKeys.SOFT_USER);
  return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

function hasSession(record: Record<string, unknown>): boolean {
  return Object.keys(record).length > 0;
}

export const EMPTY_SESSION_USER: SessionUser = Object.freeze({ id: '' }) as SessionUser;

export function currentSessionUser(): SessionUser {
  const record = sessionRecord();
  return hasSession(record) ? (record as SessionUser) : { id: '' };
}

export function currentCompanyId(): string {
  const record = sessionRecord();
  return hasSession(record) ? (record.companyId as string) : '';
}

export function currentUserId(): string {
  const record = sessionRecord();
  return hasSession(record) ? (record.id as string) : '';
}

/** Read as stored: a session without `deviceId` answers undefined. */
export function currentDeviceId(): string | undefined {
  const record = sessionRecord();
  return hasSession(record) ? (record.deviceId as string | undefined) : '';
}

export function clearSession(): void {
  const s = storage();
  if (!s) return;
  s.removeItem(StorageKeys.SOFT_USER);
  s.removeItem(StorageKeys.APP_COMPANY);
  s.removeItem(StorageKeys.APP_COMPANY_DETAIL);
}
