// @vitest-environment jsdom
// The shell's title-bar script, run on a jsdom page: a drag that starts on
// the marked bar (not on one of its buttons) asks the shell to move the
// window; anything else leaves the window alone.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';

const shellDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../host/shell');
const read = (file: string) => readFileSync(path.join(shellDir, file), 'utf8');
const constant = (file: string, name: string) => {
  const found = new RegExp(`${name}\\s*=\\s*"([^"]*)"`).exec(read(file));
  if (!found) throw new Error(`${name} not found in ${file}`);
  return found[1];
};
// The script is three raw pieces joined by the endpoint and the attribute name.
const pieces = [...read('shell_scripts.cpp').matchAll(/R"JS\(([\s\S]*?)\)JS"/g)].map((m) => m[1]);
const endpoint = constant('ipc_request.hpp', 'kShellDragPath');
const attribute = constant('shell_scripts.hpp', 'kDragRegionAttribute');

const fetchSpy = vi.fn((_input: RequestInfo | URL, _init?: RequestInit) => Promise.resolve(new Response('null')));
const sent = () => fetchSpy.mock.calls.map(([input, init]) => ({ url: String(input), body: JSON.parse(String(init?.body)) }));

beforeAll(() => {
  expect(pieces).toHaveLength(3);
  vi.stubGlobal('fetch', fetchSpy);
  new Function(pieces[0] + endpoint + pieces[1] + attribute + pieces[2])();
});

beforeEach(() => {
  fetchSpy.mockClear();
  document.body.innerHTML = `
    <header ${attribute}><span id="name">Spice Route Kitchen</span><button id="close"><svg id="icon"></svg></button></header>
    <main id="page">content</main>`;
});

const at = (x: number, y: number, extra: MouseEventInit = {}): MouseEventInit => ({
  bubbles: true, screenX: x, screenY: y, button: 0, buttons: 1, detail: 1, ...extra,
});

/** Presses on `id`, moves by `dx` pixels with `moveExtra`, then releases. */
function drag(id: string, dx: number, pressExtra: MouseEventInit = {}, moveExtra: MouseEventInit = {}): void {
  const target = document.getElementById(id)!;
  target.dispatchEvent(new MouseEvent('mousedown', at(100, 10, pressExtra)));
  target.dispatchEvent(new MouseEvent('mousemove', at(100 + dx, 10, moveExtra)));
  target.dispatchEvent(new MouseEvent('mouseup', at(100 + dx, 10, { buttons: 0 })));
}

describe('title-bar drag region', () => {
  it('asks the shell to move the window once a press on the bar moves', () => {
    drag('name', 10);
    expect(sent()).toEqual([{ url: endpoint, body: { action: 'start-move' } }]);
  });

  it.each([
    ['a press on a button of the bar', () => drag('icon', 10)],
    ['a press outside the bar', () => drag('page', 10)],
    ['a click without movement', () => drag('name', 1)],
    ['a press of another button', () => drag('name', 10, { button: 2, buttons: 2 }, { buttons: 2 })],
    ['a move after the button was let go', () => drag('name', 10, {}, { buttons: 0 })],
  ])('leaves the window alone for %s', (_name, act) => {
    act();
    expect(sent()).toEqual([]);
  });
});
