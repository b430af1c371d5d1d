import { useEffect, useState } from 'react';

/**
 * How long work may run before its busy mark shows. Most round trips end
 * sooner, and an animation drawn meanwhile would only slow them down.
 */
export const BUSY_MARK_DELAY_MS = 150;

/**
 * False until `ms` have passed since the calling component mounted, or since
 * `active` last turned true; false again at once when `active` turns false.
 */
export function useShownAfter(ms = BUSY_MARK_DELAY_MS, active = true): boolean {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!active) {
      setShown(false);
      return;
    }
    const timer = setTimeout(() => setShown(true), ms);
    return () => clearTimeout(timer);
  }, [ms, active]);
  return shown && active;
}
