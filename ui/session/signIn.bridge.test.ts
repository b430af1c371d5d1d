// Sign-in, start-up and login history against the real cloud stand-in.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { CloudStandin, hashPassword, type StandinData } from '../testing/cloudStandin';
import { appStart, HOME_PATH } from './appStart';
import { CloudStore, deploymentCloudConfig, replaceCloudStore } from './cloudStore';
import { getCompanyProfile, listContactCompanies } from './companyProfile';
import { memoryLocalDb, setLocalDb, type LocalDb } from './localDb';
import { installMemoryStorage, type MemoryStorage } from './memoryStorage';
import { listCompanyUsers, setRegistryBase } from './registryClient';
import { signIn, SignInMessages } from './signIn';
import { currentSessionUser, saveLocal, StorageKeys, type SessionUser } from './storage';

const PASSWORD = 'Other Pass';
const OLD_PASSWORD = 'Secret Pass1';

function fixture(): StandinData {
  const user = (fields: Record<string, unknown>) => ({ appName: 'PLATE-WISE', contactId: 'K1', deviceId: 'D1', ...fields });
  return {
    registry: {
      CRM_COMPANY: [
        { id: 'C1', companyName: 'FIRST' },
        { id: 'C2', companyName: 'SECOND', lastActive: 0 },
      ],
      CRM_SOFT_USER: [
        user({ id: 'A1', phoneNo: '9000000001', companyId: 'C1', iid: 'I1', lastActive: 100, password: hashPassword(OLD_PASSWORD) }),
        user({ id: 'A2', phoneNo: '9000000001', companyId: 'C2', iid: 'I2', lastActive: 200, password: hashPassword(PASSWORD), contactName: 'Asha' }),
        user({ id: 'B1', phoneNo: '9000000002', companyId: 'C1', iid: 'I3', appName: 'OTHER', password: hashPassword('x') }),
        // No lastActive: sorts as never active, so the other record wins.
        user({ id: 'E1', phoneNo: '9000000003', companyId: 'C1', iid: 'I4', contactId: 'K2', password: hashPassword('none') }),
        user({ id: 'E2', phoneNo: '9000000003', companyId: 'C3', iid: 'I5', contactId: 'K2', lastActive: 5, password: hashPassword('five') }),
        user({ id: 'F1', phoneNo: '9000000004', companyId: 'C3', iid: 'I6', appName: 'OTHER', lastActive: 900, password: hashPassword('f') }),
      ],
    },
    documents: {},
  };
}

let standin: CloudStandin;
let storage: MemoryStorage;
let local: ReturnType<typeof memoryLocalDb>;
let sent: { url: string; body: string }[];
const realFetch = globalThis.fetch;
const dispatched: unknown[] = [];
const dispatch = (a: unknown) => dispatched.push(a);

function useCloud(endpoint: string) {
  replaceCloudStore(new CloudStore(deploymentCloudConfig().config, endpoint));
}

beforeAll(async () => {
  standin = await CloudStandin.start({ data: fixture() });
});
afterAll(async () => {
  await standin?.stop();
});

beforeEach(async () => {
  await standin.reset();
  storage = installMemoryStorage();
  local = memoryLocalDb();
  setLocalDb(local);
  setRegistryBase(standin.url);
  useCloud(`${standin.url}/firestore`);
  sent = [];
  dispatched.length = 0;
  globalThis.fetch = (async (input: RequestInfo | URL, init?: RequestInit) => {
    sent.push({ url: String(input), body: typeof init?.body === 'string' ? init.body : '' });
    return realFetch(input, init);
  }) as typeof fetch;
});
afterEach(() => {
  globalThis.fetch = realFetch;
  vi.restoreAllMocks();
});

describe('sign-in messages', () => {
  it.each([
    ['', '', SignInMessages.PHONE_MISSING, 'phone'],
    ['9000000001', '', SignInMessages.PASSWORD_MISSING, 'password'],
    ['9999999999', 'x', SignInMessages.PHONE_NOT_FOUND, 'phone'],
    ['9000000002', 'x', SignInMessages.NO_COMPANY, 'phone'],
    ['9000000004', 'f', SignInMessages.NO_COMPANY, 'phone'],
    ['9000000001', 'other pass', SignInMessages.WRONG_PASSWORD, 'password'],
    ['9000000001', 'Other Pass ', SignInMessages.WRONG_PASSWORD, 'password'],
    ['9000000001', 'OtherPass', SignInMessages.WRONG_PASSWORD, 'password'],
    // The later record is the candidate; the older one's password does not open it.
    ['9000000001', OLD_PASSWORD, SignInMessages.WRONG_PASSWORD, 'password'],
    ['9000000003', 'none', SignInMessages.WRONG_PASSWORD, 'password'],
  ])('%j / %j gives %s', async (phone, password, message, focus) => {
    const statuses: string[] = [];
    const outcome = await signIn(phone, password, { dispatch, onStatus: (s) => statuses.push(s.text) });
    expect(outcome).toEqual({ ok: false, message, focus });
    expect(statuses[statuses.length - 1]).toBe(message);
    expect(currentSessionUser()).toEqual({ id: '' });
    expect(dispatched).toEqual([]);
  });

  it('a record without lastActive loses to one with it', async () => {
    const outcome = await signIn('9000000003', 'five', { dispatch });
    expect(outcome.ok && outcome.user.id).toBe('E2');
  });

  it.each([
    ['refused connections', () => standin.refuse(1500)],
    ['status 500', () => standin.switches({ status500: 'registry' })],
  ])('registry down (%s) gives the network message', async (_name, breakIt) => {
    await breakIt();
    const outcome = await signIn('9000000001', PASSWORD, { dispatch });
    expect(outcome).toEqual({ ok: false, message: SignInMessages.REGISTRY_DOWN, focus: 'phone' });
    await standin.waitUntilUp();
  });
});

describe('a successful sign-in', () => {
  it('stores the session without the password, stamps now, and never lets the password out', async () => {
    const logged: string[] = [];
    for (const method of ['log', 'info', 'warn', 'error', 'debug'] as const)
      vi.spyOn(console, method).mockImplementation((...args: unknown[]) => void logged.push(args.map((a) => (a instanceof Error ? a.message : JSON.stringify(a))).join(' ')));
    saveLocal(StorageKeys.APP_COMPANY, { id: 'C1', companyName: 'FIRST' });
    const now = 1_767_000_000_000;
    const statuses: string[] = [];

    const outcome = await signIn('9000000001', PASSWORD, { dispatch, now: () => now, onStatus: (s) => statuses.push(s.text) });

    expect(outcome.ok).toBe(true);
    expect(statuses).toEqual([SignInMessages.PLEASE_WAIT, SignInMessages.SUCCESS, SignInMessages.UPDATING_HISTORY]);
    const session = currentSessionUser();
    expect(session).toMatchObject({ id: 'A2', companyId: 'C2', lastActive: now, deviceId: 'D1', contactName: 'Asha' });
    expect('password' in session).toBe(false);
    expect(dispatched).toEqual([{ type: 'softuser/login', payload: { user: session } }]);

    // Company first, then the user, both with the activity columns only.
    const updates = sent.filter((s) => s.url.endsWith('/corvane/fsdb/update')).map((s) => JSON.parse(s.body));
    expect(updates).toEqual([
      { tableName: 'CRM_COMPANY', columns: { lastActive: now, updateOn: now }, params: { id: 'C2' } },
      { tableName: 'CRM_SOFT_USER', columns: { lastActive: now, updateOn: now }, params: { id: 'A2' } },
    ]);
    const registry = standin.data().registry;
    expect(registry.CRM_COMPANY.find((c) => c.id === 'C2')).toMatchObject({ lastActive: now, updateOn: now });
    expect(registry.CRM_SOFT_USER.find((u) => u.id === 'A2')).toMatchObject({ lastActive: now, updateOn: now });

    // The password travels nowhere, and the hash does not reach storage or the console.
    const hash = String(fixture().registry.CRM_SOFT_USER[1].password).split('$')[0];
    expect(sent.some((s) => s.body.includes(PASSWORD))).toBe(false);
    for (const [, value] of storage.entries()) {
      expect(value).not.toContain(PASSWORD);
      expect(value).not.toContain(`${hash}$`);
    }
    expect(logged.some((l) => l.includes(PASSWORD) || l.includes(`${hash}$`))).toBe(false);

    // The other company's cached profile was dropped; the new one comes from the registry.
    expect(await getCompanyProfile()).toMatchObject({ id: 'C2', companyName: 'SECOND' });
  });

  it('fails with the history message and stores nothing when the local history cannot be written', async () => {
    const broken: LocalDb = { ...local, put: async () => { throw new Error('disk full'); } };
    setLocalDb(broken);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const outcome = await signIn('9000000001', PASSWORD, { dispatch });
    expect(outcome).toEqual({ ok: false, message: SignInMessages.HISTORY_FAILED, focus: null });
    expect(currentSessionUser()).toEqual({ id: '' });
    expect(dispatched).toEqual([]);
    expect(console.error).toHaveBeenCalledWith('Login history update failed:', expect.any(Error));
  });
});

describe('daily re-login', () => {
  it('a session begun at 23:59 ends at 00:01 the next day', async () => {
    const evening = new Date(2026, 0, 5, 23, 59).getTime();
    const outcome = await signIn('9000000001', PASSWORD, { dispatch, now: () => evening });
    expect(outcome.ok).toBe(true);
    const navigated: [string, unknown][] = [];
    const deps = (now: number, user: () => SessionUser = currentSessionUser) => ({
      maximize: async () => undefined,
      user,
      navigate: (p: string, o?: unknown) => void navigated.push([p, o]),
      dispatch,
      checkSchema: async () => ({ ok: true as const }),
      now: () => now,
    });

    expect(await appStart(deps(evening + 30_000))).toBe('home');
    expect(navigated.pop()).toEqual([HOME_PATH, undefined]);

    dispatched.length = 0;
    expect(await appStart(deps(new Date(2026, 0, 6, 0, 1).getTime()))).toBe('signed-out');
    expect(navigated.pop()).toEqual(['/', { replace: true }]);
    expect(dispatched).toEqual([{ type: 'softuser/logout' }]);
    expect(storage.getItem(StorageKeys.SOFT_USER)).toBeNull();
    expect(await appStart(deps(new Date(2026, 0, 6, 0, 1).getTime()))).toBe('sign-in');
    // The start-up route draws sign-in itself; nothing navigates.
    expect(navigated).toEqual([]);
  });

  it('a failed schema check reports its error instead of opening the dashboard', async () => {
    saveLocal(StorageKeys.SOFT_USER, { id: 'A2', companyId: 'C2', lastActive: Date.now() });
    const navigate = vi.fn();
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const outcome = await appStart({
      maximize: async () => { throw new Error('no window manager'); },
      user: currentSessionUser,
      navigate,
      dispatch,
      checkSchema: async () => ({ ok: false as const, error: 'The company database could not be opened.' }),
    });
    expect(outcome).toEqual({ error: 'The company database could not be opened.' });
    expect(navigate).not.toHaveBeenCalled();
    expect(warned).toHaveBeenCalledWith('maximize failed:', expect.any(Error));
  });
});

describe('login history', () => {
  const historyDocs = () => Object.entries(standin.data().documents).filter(([, d]) => d.iid === 'I2');

  it('signing in twice on one machine keeps one local row and one cloud document under the first log id', async () => {
    const first = await signIn('9000000001', PASSWORD, { dispatch });
    expect(first.ok).toBe(true);
    const [row] = local.rows('APP_LOG_HISTORY');
    expect(row).toEqual({ id: expect.stringMatching(/^[A-Za-z0-9]{20}$/), iid: 'I2', cid: 'C2', updateOn: 0 });
    await signIn('9000000001', PASSWORD, { dispatch, now: () => 1_800_000_000_000 });
    expect(local.rows('APP_LOG_HISTORY')).toEqual([row]);
    const docs = historyDocs();
    expect(docs).toEqual([[`PLATE-WISE/C2/APP_LOG_HISTORY/${row.id}`, { iid: 'I2', cid: 'C2', updateOn: 1_800_000_000_000 }]]);

    // A second machine draws its own log id and replaces the first machine's cloud document.
    const secondMachine = memoryLocalDb();
    setLocalDb(secondMachine);
    await signIn('9000000001', PASSWORD, { dispatch });
    const [other] = secondMachine.rows('APP_LOG_HISTORY');
    expect(other.id).not.toBe(row.id);
    expect(historyDocs().map(([k]) => k)).toEqual([`PLATE-WISE/C2/APP_LOG_HISTORY/${other.id}`]);
    expect(local.rows('APP_LOG_HISTORY')).toEqual([row]);
  });

  it.each([
    ['unreachable', async () => useCloud('http://127.0.0.1:9/firestore')],
    ['failing', () => standin.switches({ status500: 'store' })],
    ['too slow', () => standin.switches({ delay: { scope: 'store', ms: 3000 } })],
  ])('with the cloud %s the local row is written and sign-in goes on', async (_name, breakIt) => {
    await breakIt();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const started = Date.now();
    const outcome = await signIn('9000000001', PASSWORD, { dispatch, history: { cloudTimeLimitMs: 500 } });
    expect(outcome.ok).toBe(true);
    expect(Date.now() - started).toBeLessThan(2500);
    expect(local.rows('APP_LOG_HISTORY')).toHaveLength(1);
    expect(currentSessionUser().id).toBe('A2');
    expect(errors).toHaveBeenCalledWith('Failed to update remote log history:', expect.anything());
  });
});

describe('console lists and company profile', () => {
  it('lists never carry password hashes, and companies come latest first for this application only', async () => {
    saveLocal(StorageKeys.SOFT_USER, { id: 'A2', companyId: 'C1', contactId: 'K1', lastActive: Date.now() });
    const users = await listCompanyUsers();
    expect(users.map((u) => u.id).sort()).toEqual(['A1', 'B1', 'E1']);
    expect(users.every((u) => !('password' in u))).toBe(true);
    const companies = await listContactCompanies('K1');
    expect(companies.map((c) => c.companyId)).toEqual(['C2', 'C1']);
    expect(companies.every((c) => !('password' in c))).toBe(true);
    expect(await listContactCompanies('K2')).toHaveLength(2);
    expect(companies.map((c) => c.id)).not.toContain('B1');
  });

  it('a cached profile asks nothing; a company the registry lacks is asked for every time', async () => {
    saveLocal(StorageKeys.APP_COMPANY, { id: 'C1', companyName: 'CACHED' });
    expect(await getCompanyProfile()).toEqual({ id: 'C1', companyName: 'CACHED' });
    expect(sent).toHaveLength(0);
    storage.clear();
    saveLocal(StorageKeys.SOFT_USER, { id: 'X', companyId: 'NOPE' });
    expect(await getCompanyProfile()).toEqual({});
    expect(await getCompanyProfile()).toEqual({});
    expect(sent).toHaveLength(2);
    expect(storage.getItem(StorageKeys.APP_COMPANY)).toBeNull();
  });
});
