import { invoke } from './invoke';

/**
 * A window driven by WebKitWebDriver (end-to-end tests only; `navigator.webdriver`
 * is true only then) gets `window.__platewise.invoke`, so tests can call the
 * host exactly as the interface does.
 */
export function exposeToAutomation(): void {
  if (typeof window === 'undefined' || typeof navigator === 'undefined' || !navigator.webdriver) return;
  (window as unknown as { __platewise: { invoke: typeof invoke } }).__platewise = { invoke };
}
