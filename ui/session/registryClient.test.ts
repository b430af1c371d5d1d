import { afterEach, describe, expect, it, vi } from 'vitest';
import { CrmEndpoints, crmGetById, postJson, registryAddress, setRegistryBase } from './registryClient';

const realFetch = globalThis.fetch;
afterEach(() => {
  globalThis.fetch = realFetch;
});

function answer(respond: () => Promise<Response>) {
  const calls: { url: string; init?: RequestInit }[] = [];
  globalThis.fetch = (async (input: RequestInfo | URL, init?: RequestInit) => {
    calls.push({ url: String(input), init });
    return respond();
  }) as typeof fetch;
  return calls;
}

describe('postJson', () => {
  it.each<[string, () => Promise<Response>, unknown]>([
    ['status 200', async () => new Response('{"SUCCESS":1,"CONTENTS":{}}', { status: 200 }), { SUCCESS: 1, CONTENTS: {} }],
    ['status 299', async () => new Response('{"SUCCESS":0}', { status: 299 }), { SUCCESS: 0 }],
    ['status 300', async () => new Response('{"SUCCESS":1}', { status: 300 }), null],
    ['status 404', async () => new Response('{"SUCCESS":1}', { status: 404 }), null],
    ['status 500', async () => new Response('{"SUCCESS":1}', { status: 500 }), null],
    ['a body that is not JSON', async () => new Response('<html>', { status: 200 }), null],
    ['a network error', async () => Promise.reject(new TypeError('Failed to fetch')), null],
  ])('%s', async (_name, respond, expected) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const calls = answer(respond);
    expect(await postJson('http://registry.test/x', { tableName: 'T', params: { id: 'A' } })).toEqual(expected);
    expect(calls).toHaveLength(1);
    expect(calls[0].init).toMatchObject({ method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"tableName":"T","params":{"id":"A"}}' });
    expect(logged).not.toHaveBeenCalled();
    logged.mockRestore();
  });
});

describe('registry addresses', () => {
  it('join the registry and the function path with one slash', async () => {
    setRegistryBase('https://registry.test/base//');
    expect(registryAddress(CrmEndpoints.FS_GET_ROWS)).toBe('https://registry.test/base/corvane/fsdb/get/rows');
    const calls = answer(async () => new Response('{"SUCCESS":0,"CONTENTS":{}}'));
    await crmGetById('CRM_COMPANY', 'C1');
    expect(calls.map((c) => [c.url, c.init?.body])).toEqual([['https://registry.test/base/corvane/fsdb/get/id', '{"tableName":"CRM_COMPANY","params":{"id":"C1"}}']]);
  });
});
