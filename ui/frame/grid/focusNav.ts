// Enter / ArrowDown move to the field with the next tab index, ArrowUp to the
// previous one, within the open dialog (or the whole document without one).
// Buttons, text areas and drop-down lists keep their own keys.
import type { KeyboardEvent as ReactKeyboardEvent } from 'react';

const LEFT_ALONE = new Set(['BUTTON', 'TEXTAREA', 'SELECT']);

export function focusNavHandler(event: ReactKeyboardEvent<Element> | KeyboardEvent): void {
  const target = event.target as HTMLElement | null;
  if (!target || typeof target.tagName !== 'string' || LEFT_ALONE.has(target.tagName)) return;
  const step = event.key === 'Enter' || event.key === 'ArrowDown' ? 1 : event.key === 'ArrowUp' ? -1 : 0;
  if (step === 0) return;
  event.preventDefault();
  const scope: ParentNode = target.closest('[role="dialog"]') ?? document;
  const wanted = String(target.tabIndex + step);
  const next = Array.from(scope.querySelectorAll<HTMLElement>('[tabindex]')).find((el) => el.getAttribute('tabindex') === wanted);
  if (!next) return;
  next.focus();
  if (typeof (next as HTMLInputElement).select === 'function') (next as HTMLInputElement).select();
}
