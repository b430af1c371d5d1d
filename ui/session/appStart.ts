// What the start-up route does on entry and whenever the session user
// changes. A signed-out user meets sign-in at once: the route draws it itself
// in its first render, with no redirect and no window call before it (the
// host maximised the window before showing it). With a session: maximise the
// window, end a session that began on an earlier day, otherwise bring the
// company database up to date and open the home dashboard.

import type { UnknownAction } from '@reduxjs/toolkit';
import { formatDate } from '../db/formats';
import type { SchemaCheck } from '../db/upgrade';
import { logout } from './softuserSlice';
import { clearSession, type SessionUser } from './storage';

export const SIGN_IN_PATH = '/usr/sign/in';
export const HOME_PATH = '/app/home/01';

export interface AppStartDeps {
  maximize: () => Promise<unknown>;
  user: () => SessionUser;
  navigate: (path: string, options?: { replace?: boolean }) => unknown;
  dispatch: (action: UnknownAction) => unknown;
  checkSchema: () => Promise<SchemaCheck>;
  now?: () => number;
}

export type AppStartOutcome = 'sign-in' | 'signed-out' | 'home' | { error: string };

/** Whether a session that began at `lastActive` belongs to the local calendar day of `now`. */
export function isSameDay(lastActive: unknown, now: number): boolean {
  return formatDate(Number(lastActive)) === formatDate(now);
}

export async function appStart(deps: AppStartDeps): Promise<AppStartOutcome> {
  const user = deps.user();
  if (!user.id) return 'sign-in';
  try {
    await deps.maximize();
  } catch (e) {
    // A window that cannot be maximised still works.
    console.warn('maximize failed:', e);
  }
  if (!isSameDay(user.lastActive, (deps.now ?? Date.now)())) {
    deps.dispatch(logout());
    clearSession();
    deps.navigate('/', { replace: true });
    return 'signed-out';
  }
  const check = await deps.checkSchema();
  if (!check.ok) return { error: check.error };
  deps.navigate(HOME_PATH);
  return 'home';
}
