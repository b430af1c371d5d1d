// Driving the kit's forms in the real window: fields are found by their
// label each time (the kit draws new ids as it renders), inside an open
// dialog when there is one, else anywhere on the page.
//
//   const page = formDriver(() => app);
//   await page.fill('Ledger Name', 'rent'); await page.choose('Ledger Group', 'INDIRECT EXPENSES');
//   await page.clickButton('SAVE LEDGER'); await page.gridRows();

import { expect } from 'vitest';
import type { App, ElementRef } from './e2e';
import { until } from './waitUntil';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

const FIELD = `const scope = document.querySelector('[role="dialog"]') || document;
  const label = [...scope.querySelectorAll('label')].find((e) => e.textContent.trim() === arguments[0]);
  const field = label && label.closest('.pw-field').querySelector('input, select');`;

export function formDriver(appOf: () => App) {
  const waitFor = (test: () => Promise<boolean>, what: string) => until(test, true, 15000, what);

  /** The field once it is drawn: a form may still be switching or loading. */
  async function field(label: string, timeoutMs = 15000): Promise<ElementRef> {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const found = await appOf().executeScript<Record<string, string> | null>(`${FIELD} return field || null;`, [label]);
      if (found) return { id: found[ELEMENT_KEY] };
      if (Date.now() > end) throw new Error(`timed out waiting for the field ${label}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  /** Types into a field, replacing what it holds. */
  async function fill(label: string, value: string): Promise<void> {
    const el = await field(label);
    await appOf().executeScript(`${FIELD} field.focus(); field.select();`, [label]);
    await appOf().type(el, value);
  }

  /** Chooses an option once the list offers it (its choices load after it is drawn). */
  async function choose(label: string, optionText: string): Promise<void> {
    await waitFor(
      () =>
        appOf().executeScript<boolean>(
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

  const value = (label: string) => appOf().executeScript<string>(`${FIELD} return field.value;`, [label]);
  const selectedText = (label: string) => appOf().executeScript<string>(`${FIELD} return field ? field.options[field.selectedIndex]?.textContent ?? '' : '';`, [label]);

  async function clickButton(textWanted: string, scope = 'body'): Promise<void> {
    const ok = await appOf().executeScript<boolean>(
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
    appOf().executeScript<string[][]>(`return [...document.querySelectorAll('.pw-grid-body [role="row"]')].map((r) => [...r.querySelectorAll('[role="cell"]')].map((c) => c.textContent.trim()))`);

  return { waitFor, field, fill, choose, value, selectedText, clickButton, gridRows };
}
