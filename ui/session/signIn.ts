// One sign-in attempt: find the phone number's records in the registry, take
// the most recently active record of this application, check the typed
// password against its hash, record the login and store the session.
// Neither the typed password, the candidate record nor the registry's reply
// is ever logged or shown; only the status texts below appear.

import type { UnknownAction } from '@reduxjs/toolkit';
import { newIdFor } from './ids';
import { localLogId, saveLogHistory, type SaveLogHistoryOptions } from './loginHistory';
import { verifyPassword } from './passwordCheck';
import { findUsersByPhone, replyCount, replyRecords, touchLastActive, withoutPassword, type RegistryRecord } from './registryClient';
import { login } from './softuserSlice';
import { clearSession, saveLocal, StorageKeys, type SessionUser } from './storage';

export const SignInMessages = {
  PHONE_MISSING: 'Phone No is missing',
  PASSWORD_MISSING: 'Password is missing',
  PLEASE_WAIT: 'Please wait',
  REGISTRY_DOWN: 'Something happened wrong!',
  PHONE_NOT_FOUND: 'Phone number not found',
  NO_COMPANY: 'No valid company found',
  WRONG_PASSWORD: 'Incorrect password',
  SUCCESS: 'Login success',
  UPDATING_HISTORY: 'Updating login history',
  HISTORY_FAILED: 'Failed to update login history. Please check network.',
} as const;

export type SignInField = 'phone' | 'password';

export interface SignInStatus {
  text: string;
  error: boolean;
}

export type SignInOutcome = { ok: true; user: SessionUser } | { ok: false; message: string; focus: SignInField | null };

export interface SignInDeps {
  dispatch: (action: UnknownAction) => unknown;
  /** Status lines while the attempt runs. */
  onStatus?: (status: SignInStatus) => void;
  now?: () => number;
  history?: SaveLogHistoryOptions;
}

/** Sort key of a record's last activity; a record without one counts as never active. */
export function activityTime(record: RegistryRecord): number {
  const n = Number(record.lastActive ?? 0);
  return Number.isFinite(n) ? n : 0;
}

/** The records of this application, latest activity first. */
export function candidateRecords(records: RegistryRecord[]): RegistryRecord[] {
  return [...records].sort((a, b) => activityTime(b) - activityTime(a)).filter((r) => r.appName === StorageKeys.APP_NAME);
}

export async function signIn(phone: string, password: string, deps: SignInDeps): Promise<SignInOutcome> {
  const status = (text: string, error = false) => deps.onStatus?.({ text, error });
  const fail = (message: string, focus: SignInField | null): SignInOutcome => {
    status(message, true);
    return { ok: false, message, focus };
  };
  const now = deps.now ?? Date.now;

  if (!phone) return fail(SignInMessages.PHONE_MISSING, 'phone');
  if (!password) return fail(SignInMessages.PASSWORD_MISSING, 'password');
  status(SignInMessages.PLEASE_WAIT);

  const reply = await findUsersByPhone(phone);
  if (!reply) return fail(SignInMessages.REGISTRY_DOWN, 'phone');
  if (replyCount(reply) <= 0) return fail(SignInMessages.PHONE_NOT_FOUND, 'phone');
  const candidates = candidateRecords(replyRecords(reply));
  if (candidates.length === 0) return fail(SignInMessages.NO_COMPANY, 'phone');
  const candidate = candidates[0];
  if (!(await verifyPassword(password, candidate.password))) return fail(SignInMessages.WRONG_PASSWORD, 'password');

  status(SignInMessages.SUCCESS);
  const user = { ...withoutPassword(candidate), lastActive: now() } as SessionUser;
  try {
    let logId = await localLogId(String(user.iid ?? ''));
    if (!logId) logId = newIdFor(String(user.companyId ?? ''), 'APP_LOG_HISTORY');
    status(SignInMessages.UPDATING_HISTORY);
    await saveLogHistory(logId, user, { now, ...deps.history });
    // A new sign-in starts without another company's cached profile.
    clearSession();
    saveLocal(StorageKeys.SOFT_USER, user);
  } catch (e) {
    console.error('Login history update failed:', e);
    return fail(SignInMessages.HISTORY_FAILED, null);
  }
  await touchLastActive(now);
  deps.dispatch(login({ user }));
  return { ok: true, user };
}
