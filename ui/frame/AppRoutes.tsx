// Draws the page of the route that matches the current path; an unmatched
// path leaves the content area empty.
import { Suspense, useEffect, useMemo } from 'react';
import { useLocation } from 'react-router';
import { compileRoutes, matchRoute } from './routeMatcher';
import { RouteParamsContext } from './navigation';
import { usePageCode } from './lazyPage';
import { appRoutes, preloadPages, type AppRoute } from './routes';

const compiled = compileRoutes(appRoutes.map((r) => ({ path: r.path, value: r })));

export function resolveRoute(pathname: string) {
  return matchRoute<AppRoute>(compiled, pathname);
}

/** How long after the first page the other pages' code starts loading. */
const PRELOAD_AFTER_MS = 300;

export function AppRoutes() {
  const { pathname } = useLocation();
  useEffect(() => {
    // Once the first page is up, the code of the others follows.
    const timer = setTimeout(() => void preloadPages(), PRELOAD_AFTER_MS);
    return () => clearTimeout(timer);
  }, []);
  const match = useMemo(() => resolveRoute(pathname), [pathname]);
  const codeHere = usePageCode(match?.value.page);
  if (!match || !codeHere) return null;
  const Page = match.value.page;
  // A different record on the same route gets a fresh page.
  const key = `${match.path}|${JSON.stringify(match.params)}`;
  return (
    <RouteParamsContext.Provider value={match.params}>
      {/* A page's code not loaded yet leaves the content area empty for that moment (above, or
          here when its load failed and the page's own opening tries again). */}
      <Suspense fallback={null}>
        <Page key={key} />
      </Suspense>
    </RouteParamsContext.Provider>
  );
}
