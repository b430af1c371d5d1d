import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTransport } from '../platform/invoke';
import { downloadTemplate, templateAddress, templateFileName } from './templateDownload';
import { installFakeHost, type FakeHost } from './testing/fakeHost';

describe('template names', () => {
  it.each([
    ['kot', 'kot.typ'],
    ['kot.typ', 'kot.typ'],
    ['kot.TYP', 'kot.TYP.typ'],
    ['  invoice  ', 'invoice.typ'],
  ])('typing %j downloads %s', (typed, file) => expect(templateFileName(typed)).toBe(file));

  it('puts the name into the address percent-encoded', () => {
    expect(templateAddress('kot.typ', 'https://files.example.in/print')).toBe('https://files.example.in/print/kot.typ');
    expect(templateAddress('my kot#2?.typ', 'https://files.example.in/print')).toBe('https://files.example.in/print/my%20kot%232%3F.typ');
  });
});

describe('downloadTemplate', () => {
  let host: FakeHost;
  beforeEach(() => {
    host = installFakeHost();
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
  });
  afterEach(() => {
    setTransport(null);
    vi.restoreAllMocks();
  });

  it.each(['../secrets', 'print/kot', 'a\\b', 'k\u0001ot'])('refuses %j before anything is fetched', async (typed) => {
    await expect(downloadTemplate(typed, 'https://files.example.in/print')).rejects.toThrow('is not a plain file name in the print folder');
    expect(host.sent.map((s) => s.cmd)).toEqual([]);
  });
});
