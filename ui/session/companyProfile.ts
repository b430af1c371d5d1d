// The company profile that every print document carries, cached in web
// storage for the session, and the company list of the management console.

import { crmGetRows, CrmTables, fetchCompanyRecord, replyCount, replyRecords, withoutPassword, type RegistryRecord } from './registryClient';
import { activityTime } from './signIn';
import { readLocal, saveLocal, StorageKeys } from './storage';

/** The signed-in company's registry record, or an empty record when there is none. */
export async function getCompanyProfile(): Promise<RegistryRecord> {
  const cached = readLocal<unknown>(StorageKeys.APP_COMPANY);
  if (cached && typeof cached === 'object' && !Array.isArray(cached) && Object.keys(cached).length > 0) return cached as RegistryRecord;
  const reply = await fetchCompanyRecord();
  const record = reply?.CONTENTS;
  if (replyCount(reply) > 0 && record && typeof record === 'object' && !Array.isArray(record)) {
    saveLocal(StorageKeys.APP_COMPANY, record);
    return record;
  }
  return {};
}

/** The person's user records of this application, one per company, latest activity first. */
export async function listContactCompanies(contactId: string): Promise<RegistryRecord[]> {
  const reply = await crmGetRows(CrmTables.CRM_SOFT_USER, { contactId, appName: StorageKeys.APP_NAME });
  if (!reply || replyCount(reply) <= 0) return [];
  return replyRecords(reply)
    .filter((r) => r.appName === StorageKeys.APP_NAME)
    .sort((a, b) => activityTime(b) - activityTime(a))
    .map(withoutPassword);
}
