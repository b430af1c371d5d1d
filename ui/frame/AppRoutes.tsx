// Draws the page of the route that matches the current path; an unmatched
// path leaves the content area empty.
import { Suspense, useEffect, useMemo } from 'react';
import { useLocation } from 'react-router';
import { compileRoutes, matchRoute } from './routeMatcher';
import { RouteParamsContext } from './navigation';
import { appRoutes, preloadPagesAfter, type AppRoute } from './routes';

/** How long after a page shows the code of the pages it leads to starts loading: after its own first reads. */
const PRELOAD_AFTER_MS = 100;

const compiled = compileRoutes(appRoutes.map((r) => ({ path: r.path, value: r })));

export function resolveRoute(pathname: string) {
  return matchRoute<AppRoute>(compiled, pathname);
}

export function AppRoutes() {
  const { pathname } = useLocation();
  const match = useMemo(() => resolveRoute(pathname), [pathname]);
  const name = match?.value.name ?? '';
  useEffect(() => {
    const timer = setTimeout(() => preloadPagesAfter(name), PRELOAD_AFTER_MS);
    return () => clearTimeout(timer);
  }, [name]);
  if (!match) return null;
  const Page = match.value.page;
  // A different record on the same route gets a fresh page.
  const key = `${match.path}|${JSON.stringify(match.params)}`;
  return (
    <RouteParamsContext.Provider value={match.params}>
      {/* A page's code not loaded yet leaves the content area empty for that moment. */}
      <Suspense fallback={null}>
        <Page key={key} />
      </Suspense>
    </RouteParamsContext.Provider>
  );
}
