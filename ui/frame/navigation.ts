// What pages use to move around: open a path (push), go one step back, read
// the parameters of the route that matched the current path.
import { createContext, useCallback, useContext } from 'react';
import { useNavigate as useRouterNavigate } from 'react-router';
import { addressHistory } from './addressHistory';
import type { RouteParams } from './routeMatcher';

export { Link, NavLink, useLocation } from 'react-router';

export const RouteParamsContext = createContext<RouteParams>({});

/** The decoded parameters of the matched route, e.g. `const { id } = useParams()`. */
export function useParams<K extends string = string>(): Partial<Record<K, string>> {
  return useContext(RouteParamsContext) as Partial<Record<K, string>>;
}

/** `navigate('/kot/0/list')` pushes a path; `navigate(-1)` goes back; `{ replace: true }` replaces. */
export function useNavigate() {
  return useRouterNavigate();
}

/**
 * One step back in the address history. On the first entry of the
 * interface's own history it does nothing, so the window never leaves the
 * application (the router numbers its entries from 0 in the history state).
 */
export function goBack(): void {
  if (canGoBack()) addressHistory().go(-1);
}

/** Whether there is a step back inside the interface's own history. */
export function canGoBack(): boolean {
  const idx = addressHistory().index;
  return !(idx !== null && idx <= 0);
}

/**
 * Where a form goes after a save: one step back, or, when the form is the
 * window's first page (after a reload), on to `fallback` in its place, so a
 * second press cannot store the same new record again.
 */
export function useLeaveTo(fallback: string): () => void {
  const navigate = useRouterNavigate();
  return useCallback(() => {
    if (canGoBack()) goBack();
    else void navigate(fallback, { replace: true });
  }, [navigate, fallback]);
}

/** `goBack` for components; what every page header's close button does. */
export function useGoBack(): () => void {
  return useCallback(() => goBack(), []);
}
