// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { KeyBinder } from './KeyBinder';

type Press = { key: string; ctrl?: boolean; alt?: boolean; shift?: boolean };

function press(target: EventTarget, p: Press): KeyboardEvent {
  const e = new KeyboardEvent('keydown', { key: p.key, ctrlKey: !!p.ctrl, altKey: !!p.alt, shiftKey: !!p.shift, bubbles: true, cancelable: true });
  target.dispatchEvent(e);
  return e;
}

describe('KeyBinder', () => {
  let binder: KeyBinder | null = null;
  afterEach(() => binder?.destroy());

  it.each<[string, Press, boolean]>([
    ['Enter', { key: 'Enter' }, true],
    ['Enter', { key: 'Enter', shift: true }, false],
    ['shift+Enter', { key: 'Enter', shift: true }, true],
    ['shift+Enter', { key: 'Enter' }, false],
    ['y', { key: 'y' }, true],
    ['y', { key: 'Y', shift: true }, true],
    ['Y', { key: 'y' }, true],
    ['ctrl+s', { key: 's', ctrl: true }, true],
    ['ctrl+s', { key: 's' }, false],
    ['ctrl+s', { key: 's', ctrl: true, alt: true }, false],
    ['s', { key: 's', ctrl: true }, false],
    ['CTRL+ENTER', { key: 'Enter', ctrl: true }, true],
    ['ctrl+F4', { key: 'F4', ctrl: true }, true],
    ['alt+F4', { key: 'F4', alt: true }, true],
    ['F2', { key: 'F2' }, true],
    ['F2', { key: 'F12' }, false],
    ['space', { key: ' ' }, true],
    ['space', { key: ' ', shift: true }, true],
    ['ArrowDown', { key: 'ArrowDown' }, true],
    ['Escape', { key: 'Escape' }, true],
  ])('%s on %j fires: %s', (combo, p, fires) => {
    const handler = vi.fn();
    binder = new KeyBinder().on(combo, handler);
    const e = press(document.body, p);
    expect(handler).toHaveBeenCalledTimes(fires ? 1 : 0);
    // A firing binding cancels the key's default action first.
    expect(e.defaultPrevented).toBe(fires);
  });

  it('chains shorthands, listens on an element or a ref, and destroy removes everything', () => {
    const el = document.createElement('div');
    document.body.appendChild(el);
    const onF9 = vi.fn();
    const onCtrlS = vi.fn();
    const onRef = vi.fn();
    const b1 = new KeyBinder(el).onF9(onF9).onCtrlS(onCtrlS);
    const b2 = new KeyBinder({ current: el }).onN(onRef);
    press(document.body, { key: 'F9' }); // outside the element
    press(el, { key: 'F9' });
    press(el, { key: 's', ctrl: true });
    press(el, { key: 'n' });
    expect([onF9.mock.calls.length, onCtrlS.mock.calls.length, onRef.mock.calls.length]).toEqual([1, 1, 1]);
    b1.destroy();
    b2.destroy();
    press(el, { key: 'F9' });
    press(el, { key: 'n' });
    expect([onF9.mock.calls.length, onRef.mock.calls.length]).toEqual([1, 1]);
    el.remove();
  });
});
