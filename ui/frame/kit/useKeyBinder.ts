import { useEffect, type DependencyList, type RefObject } from 'react';
import { KeyBinder } from './KeyBinder';

/**
 * Binds shortcuts for the life of a component:
 * `useKeyBinder((b) => b.onF2(save).onCtrlS(save), [save])`.
 */
export function useKeyBinder(bind: (binder: KeyBinder) => void, deps: DependencyList, target?: RefObject<EventTarget | null>): void {
  useEffect(() => {
    const binder = new KeyBinder(target);
    bind(binder);
    return () => binder.destroy();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
}
