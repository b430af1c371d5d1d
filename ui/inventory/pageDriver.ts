// Driving the inventory's pages in the real window for the end-to-end tests:
// fields found by their label, buttons by their text, the grid's cells as text.
import { expect } from 'vitest';
import type { App, ElementRef } from '../testing/e2e';
import { until } from '../testing/waitUntil';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

// Fields are found by their label each time: the kit draws new ids as it renders.
const FIELD = `const scope = document.querySelector('[role="dialog"]') || document;
  const label = [...scope.querySelectorAll('label')].find((e) => e.textContent.trim() === arguments[0]);
  const field = label && label.closest('.pw-field').querySelector('input, select');`;

export function pageDriver(app: App) {
  const pathname = () => app.executeScript<string>('return location.pathname');
  const waitFor = (test: () => Promise<boolean>, what: string) => until(test, true, 15000, what);

  /** The field once it is drawn: a form may still be switching or loading. */
  async function field(label: string, timeoutMs = 15000): Promise<ElementRef> {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const found = await app.executeScript<Record<string, string> | null>(`${FIELD} return field || null;`, [label]);
      if (found) return { id: found[ELEMENT_KEY] };
      if (Date.now() > end) throw new Error(`timed out waiting for the field ${label}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  /** Types into a field, replacing what it holds. */
  async function fill(label: string, value: string): Promise<void> {
    const el = await field(label);
    await app.executeScript(`${FIELD} field.focus(); field.select();`, [label]);
    await app.type(el, value);
  }

  /** Chooses an option once the list offers it (its choices load after it is drawn). */
  async function choose(label: string, optionText: string): Promise<void> {
    await waitFor(
      () =>
        app.executeScript<boolean>(
          `${FIELD}
           const o = field && [...field.options].find((x) => x.textContent.trim() === arguments[1]);
           if (!o) return false;
           Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(field, o.value);
           field.dispatchEvent(new Event('change', { bubbles: true }));
           return true;`,
          [label, optionText],
        ),
      `${label} to offer ${optionText}`,
    );
  }

  const value = (label: string) => app.executeScript<string>(`${FIELD} return field.value;`, [label]);
  const selectedText = (label: string) => app.executeScript<string>(`${FIELD} return field ? field.options[field.selectedIndex]?.textContent ?? '' : '';`, [label]);

  async function clickButton(textWanted: string, scope = 'body'): Promise<void> {
    const ok = await app.executeScript<boolean>(
      `const root = document.querySelector('[role="dialog"]') && arguments[1] === 'dialog' ? document.querySelector('[role="dialog"]') : document;
       const b = [...root.querySelectorAll('button')].find((e) => e.textContent.trim() === arguments[0] && !e.disabled);
       if (!b) return false;
       b.click();
       return true;`,
      [textWanted, scope],
    );
    expect(ok, `button ${textWanted}`).toBe(true);
  }

  const gridRows = () =>
    app.executeScript<string[][]>(`return [...document.querySelectorAll('.pw-grid-body [role="row"]')].map((r) => [...r.querySelectorAll('[role="cell"]')].map((c) => c.textContent.trim()))`);

  /** Pictures of the pages for a look by eye, when PLATEWISE_MENU_SHOTS names a folder. */
  async function shot(name: string): Promise<void> {
    const folder = process.env.PLATEWISE_MENU_SHOTS;
    if (!folder) return;
    // The window's picture trails the page by a few frames.
    await new Promise((r) => setTimeout(r, 500));
    await app.screenshot(`${folder}/${name}.png`);
  }

  const dialogOpen = () => app.executeScript<boolean>('return !!document.querySelector(\'[role="dialog"]\')');

  return { pathname, waitFor, field, fill, choose, value, selectedText, clickButton, gridRows, shot, dialogOpen };
}
