// The demo user's day in the real window: sign-in page on an empty profile,
// sign-in against the cloud stand-in, the schema check, the home dashboard,
// the management console, and sign-out.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { CloudStandin } from '../testing/cloudStandin';
import { APP_ORIGIN, startApp, stopDisplay, type App } from '../testing/e2e';
import { until } from '../testing/waitUntil';

// The interface is built with the stand-in's default address.
const STANDIN_PORT = 47810;
const DEMO_PHONE = '9876543210';
const DEMO_PASSWORD = 'Demo@1234';

async function standinAnswering(): Promise<boolean> {
  try {
    const r = await fetch(`http://127.0.0.1:${STANDIN_PORT}/corvane/fsdb/get/id`, {
      method: 'POST',
      body: JSON.stringify({ tableName: 'CRM_COMPANY', params: { id: 'PWDemoCompany0000001' } }),
    });
    return r.ok && (await r.json()).SUCCESS === 1;
  } catch {
    return false;
  }
}

// What the stand-in holds, asked as a program (no Origin), not as the page.
async function standinPost(path: string, body: unknown): Promise<unknown> {
  const r = await fetch(`http://127.0.0.1:${STANDIN_PORT}${path}`, { method: 'POST', body: JSON.stringify(body) });
  return r.json();
}

async function cloudHistoryIds(companyId: string, iid: string): Promise<string[]> {
  const answer = (await standinPost(`/firestore/v1/projects/any/databases/(default)/documents/PLATE-WISE/${companyId}:runQuery`, {
    structuredQuery: {
      from: [{ collectionId: 'APP_LOG_HISTORY' }],
      where: { fieldFilter: { field: { fieldPath: 'iid' }, op: 'EQUAL', value: { stringValue: iid } } },
    },
  })) as { document?: { name: string } }[];
  return answer.flatMap((e) => (e.document ? [e.document.name.slice(e.document.name.lastIndexOf('/') + 1)] : []));
}

async function registryLastActive(tableName: string, id: string): Promise<number> {
  const reply = (await standinPost('/corvane/fsdb/get/id', { tableName, params: { id } })) as { CONTENTS: { lastActive?: number } };
  return Number(reply.CONTENTS.lastActive ?? 0);
}

async function waitForUrl(app: App, suffix: string, timeoutMs = 20000): Promise<string> {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const url = await app.url();
    if (url.endsWith(suffix) || Date.now() > end) return url;
    await new Promise((r) => setTimeout(r, 100));
  }
}

let own: CloudStandin | null = null;
let app: App;

beforeAll(async () => {
  // The test run's shared stand-in when there is one, else our own on the same port.
  if (!(await standinAnswering())) own = await CloudStandin.start({ port: STANDIN_PORT });
  app = await startApp();
});
afterAll(async () => {
  await app?.close();
  await stopDisplay();
  await own?.stop();
});

describe('the demo user', () => {
  it('meets the sign-in page on an empty profile, without a title bar', async () => {
    await app.waitFor('[data-page="SignInPage"]');
    // The start-up route draws it itself: no redirect first.
    expect(await app.url()).toBe(`${APP_ORIGIN}/`);
    // The field is focused once the page has mounted, just after it appears.
    await until(() => app.executeScript<boolean>('return document.activeElement === document.querySelector("input[name=phone]")'), true);
    expect(await app.findAll('.pw-titlebar')).toHaveLength(0);
    // The content area keeps the title bar's 45 pixels also while no bar is drawn.
    expect((await app.rect('.pw-content')).y).toBe(45);
  });

  it('is told about a wrong password and keeps the typed phone number', async () => {
    await app.type('input[name=phone]', DEMO_PHONE);
    await app.type('input[name=password]', DEMO_PASSWORD.toLowerCase());
    await app.click('button[name=signin]');
    await until(() => app.executeScript<string>('return document.querySelector(".pw-signin-status")?.textContent ?? ""'), 'Incorrect password', 15000);
    expect(await app.executeScript<string>('return document.querySelector("input[name=phone]").value')).toBe(DEMO_PHONE);
  });

  it('signs in, passes the schema check to the home dashboard, and leaves no password behind', async () => {
    await app.executeScript('const p = document.querySelector("input[name=password]"); p.focus(); p.select();');
    await app.type('input[name=password]', DEMO_PASSWORD);
    const pressed = Date.now();
    await app.click('button[name=signin]');
    expect(await waitForUrl(app, '/app/home/01', 30000)).toMatch(/\/app\/home\/01$/);

    const stored = await app.executeScript<string[]>('return Object.keys(localStorage).map((k) => localStorage.getItem(k))');
    expect(stored.some((v) => v.includes(DEMO_PASSWORD) || v.includes('pbkdf2'))).toBe(false);
    const session = JSON.parse(await app.executeScript<string>('return localStorage.getItem("platewise.softuser")'));
    expect(session).toMatchObject({ id: 'PWDemoUser0000000001', companyId: 'PWDemoCompany0000001' });
    expect(session).not.toHaveProperty('password');
    expect(Date.now() - session.lastActive).toBeLessThan(60000);

    const rows = await app.executeAsyncScript<unknown[]>(
      `const done = arguments[0];
       const open = indexedDB.open('norlace');
       open.onsuccess = () => {
         const db = open.result;
         const q = db.transaction('APP_LOG_HISTORY').objectStore('APP_LOG_HISTORY').getAll();
         q.onsuccess = () => { db.close(); done(q.result); };
       };
       open.onerror = () => done(null);`,
    );
    expect(rows).toEqual([{ id: expect.stringMatching(/^[A-Za-z0-9]{20}$/), iid: 'PWDemoLogKey00000001', cid: 'PWDemoCompany0000001', updateOn: 0 }]);

    // The page itself reached the document store and the registry: one cloud
    // entry under the local row's log id, and the activity stamped on both records.
    expect(await cloudHistoryIds('PWDemoCompany0000001', 'PWDemoLogKey00000001')).toEqual([(rows[0] as { id: string }).id]);
    expect(await registryLastActive('CRM_COMPANY', 'PWDemoCompany0000001')).toBeGreaterThanOrEqual(pressed - 1000);
    expect(await registryLastActive('CRM_SOFT_USER', 'PWDemoUser0000000001')).toBeGreaterThanOrEqual(pressed - 1000);
  });

  it('sees the management console without password hashes', async () => {
    await app.open('/app/0/company');
    await app.waitFor('[data-card="company"]');
    await app.waitFor('[data-card="user"]');
    expect(await app.text('[data-card="company"] .pw-org-name')).toBe('DEMO RESTAURANT');
    expect(await app.text('[data-card="user"] .pw-org-name')).toBe('Demo Owner');
    expect(await app.executeScript<string>('return document.documentElement.outerHTML')).not.toContain('pbkdf2');
  });

  it('signs out back to the sign-in page with the session gone', async () => {
    await app.open('/usr/sign/out');
    await app.waitFor('[data-page="SignOutPage"]');
    await app.click('button[name=signout]');
    await app.waitFor('[data-page="SignInPage"]', 20000);
    expect(await app.url()).toBe(`${APP_ORIGIN}/`);
    expect(await app.executeScript<number>('return localStorage.length')).toBe(0);
  });
});
