// @vitest-environment jsdom
// The two page scripts the host injects into every page, run here on a jsdom
// page at http://localhost:3000/ with the host's transport replaced by a spy.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';

const source = readFileSync(
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../host/config/page_scripts.cpp'),
  'utf8',
);
const scripts = [...source.matchAll(/R"pwjs\(([\s\S]*?)\)pwjs"/g)].map((m) => m[1]);

const fetchSpy = vi.fn((_input: RequestInfo | URL, _init?: RequestInit) => Promise.resolve(new Response('null')));

function sentCalls(): { url: string; body: unknown }[] {
  return fetchSpy.mock.calls.map(([input, init]) => ({ url: String(input), body: JSON.parse(String(init?.body)) }));
}

beforeAll(() => {
  window.fetch = fetchSpy as unknown as typeof window.fetch;
  expect(scripts).toHaveLength(2);
  for (const script of scripts) new Function(script)();
});

beforeEach(() => {
  fetchSpy.mockClear();
  document.body.innerHTML = '';
});

interface ClickCase {
  name: string;
  link: string;
  click?: MouseEventInit;
  handledBefore?: boolean;
  opens: boolean;
}

const cases: ClickCase[] = [
  { name: 'a _blank link to another origin', link: '<a href="https://example.in/help" target="_blank"><span>help</span></a>', opens: true },
  { name: 'a mailto link with ctrl', link: '<a href="mailto:accounts@example.in">mail</a>', click: { ctrlKey: true }, opens: true },
  { name: 'a tel link with shift', link: '<a href="tel:+911234567890">call</a>', click: { shiftKey: true }, opens: true },
  { name: 'an http link with target _BLANK', link: '<a href="http://example.in/" target="_BLANK">x</a>', opens: true },
  { name: 'a same-origin _blank link', link: '<a href="/app/home/01" target="_blank">home</a>', opens: false },
  { name: 'an external link without _blank or a key', link: '<a href="https://example.in/">x</a>', opens: false },
  { name: 'an ftp link', link: '<a href="ftp://example.in/f" target="_blank">x</a>', opens: false },
  { name: 'a javascript link', link: '<a href="javascript:void(0)" target="_blank">x</a>', opens: false },
  { name: 'a link without an address', link: '<a target="_blank">x</a>', opens: false },
  { name: 'a middle-button click', link: '<a href="https://example.in/" target="_blank">x</a>', click: { button: 1 }, opens: false },
  { name: 'a click with meta', link: '<a href="https://example.in/" target="_blank">x</a>', click: { metaKey: true }, opens: false },
  { name: 'a click with alt', link: '<a href="https://example.in/" target="_blank">x</a>', click: { altKey: true }, opens: false },
  { name: 'a click already handled', link: '<a href="https://example.in/" target="_blank">x</a>', handledBefore: true, opens: false },
];

describe('opener click handler', () => {
  it.each(cases)('$name', ({ link, click, handledBefore, opens }) => {
    document.body.innerHTML = link;
    const anchor = document.querySelector('a')!;
    const target = anchor.firstElementChild ?? anchor;
    if (handledBefore) anchor.addEventListener('click', (e) => e.preventDefault());
    // Stops jsdom from trying to navigate when the handler leaves the click alone.
    let defaultPrevented = false;
    window.addEventListener('click', (e) => {
      defaultPrevented = e.defaultPrevented;
      e.preventDefault();
    }, { once: true });
    target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...click }));
    if (opens) {
      expect(sentCalls()).toEqual([{ url: '/ipc/plugin%3Aopener%7Copen_url', body: { url: anchor.href } }]);
      expect(defaultPrevented).toBe(true);
    } else {
      expect(sentCalls()).toEqual([]);
    }
  });
});

describe('alert replacement', () => {
  it('sends the text to the message box and leaves confirm alone', () => {
    const confirmBefore = window.confirm;
    window.alert('Saved.');
    window.alert();
    expect(sentCalls()).toEqual([
      { url: '/ipc/plugin%3Adialog%7Cmessage', body: { message: 'Saved.' } },
      { url: '/ipc/plugin%3Adialog%7Cmessage', body: { message: '' } },
    ]);
    expect(window.confirm).toBe(confirmBefore);
  });
});
