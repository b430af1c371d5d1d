import { beforeEach, describe, expect, it } from 'vitest';
import { appStart, HOME_PATH, type AppStartDeps } from './appStart';
import { installMemoryStorage, type MemoryStorage } from './memoryStorage';
import { saveLocal, StorageKeys, type SessionUser } from './storage';

const NOON = new Date(2026, 2, 14, 12, 0).getTime();

let storage: MemoryStorage;
beforeEach(() => {
  storage = installMemoryStorage();
});

/** Start-up against a recorded world: every step the route takes, in order. */
function world(user: SessionUser, schema: { ok: true } | { ok: false; error: string } = { ok: true }) {
  const steps: string[] = [];
  const deps: AppStartDeps = {
    maximize: async () => {
      await new Promise((r) => setTimeout(r, 5));
      steps.push('maximize');
    },
    user: () => {
      steps.push('user');
      return user;
    },
    navigate: (path, options) => void steps.push(`navigate ${path}${options?.replace ? ' (replace)' : ''}`),
    dispatch: (action) => void steps.push(`dispatch ${action.type}`),
    checkSchema: async () => {
      steps.push('schema');
      return schema;
    },
    now: () => NOON,
  };
  return { deps, steps };
}

describe('the start-up route', () => {
  it.each<[string, SessionUser, string, string[]]>([
    // The route itself shows sign-in: no redirect, and no window call before it.
    ['nobody signed in', { id: '' }, 'sign-in', ['user']],
    ['signed in today', { id: 'U1', lastActive: NOON - 3_600_000 }, 'home', ['user', 'maximize', 'schema', `navigate ${HOME_PATH}`]],
    ['signed in today, time stored as text', { id: 'U1', lastActive: String(NOON) as unknown as number }, 'home', ['user', 'maximize', 'schema', `navigate ${HOME_PATH}`]],
    ['signed in yesterday', { id: 'U1', lastActive: NOON - 86_400_000 }, 'signed-out', ['user', 'maximize', 'dispatch softuser/logout', 'navigate / (replace)']],
    ['no lastActive', { id: 'U1' }, 'signed-out', ['user', 'maximize', 'dispatch softuser/logout', 'navigate / (replace)']],
    ['lastActive not a number', { id: 'U1', lastActive: 'today' as unknown as number }, 'signed-out', ['user', 'maximize', 'dispatch softuser/logout', 'navigate / (replace)']],
  ])('%s', async (_name, user, outcome, steps) => {
    saveLocal(StorageKeys.SOFT_USER, user);
    saveLocal(StorageKeys.APP_COMPANY, { id: 'C1' });
    const w = world(user);
    expect(await appStart(w.deps)).toBe(outcome);
    expect(w.steps).toEqual(steps);
    // Only an ended session takes the stored record and cached profile with it.
    expect(storage.length).toBe(outcome === 'signed-out' ? 0 : 2);
  });

  it('stays off the dashboard when the schema check fails', async () => {
    const w = world({ id: 'U1', lastActive: NOON }, { ok: false, error: 'The company database is not complete.' });
    expect(await appStart(w.deps)).toEqual({ error: 'The company database is not complete.' });
    expect(w.steps).toEqual(['user', 'maximize', 'schema']);
  });
});
