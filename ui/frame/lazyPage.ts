// Pages whose code loads apart from the window's first script: only the
// start-up and sign-in pages are in that, so the sign-in page paints without
// waiting for the code of every other page. The rest is loaded soon after
// (`preloadPages`), and a page whose code is already here is drawn at once:
// it answers React's lazy with a thenable that resolves on the spot, so the
// content area never blanks and waits out the reveal delay of a suspended page.
// A page opened before its code is here waits for it outside React
// (`usePageCode`), for the same reason.
import { lazy, useEffect, useState, type ComponentType } from 'react';

type PageModule = { default: ComponentType };

/** Each page's way to load its code, for `preloadPages`. */
const pageLoaders: (() => Promise<unknown>)[] = [];

interface PageCode {
  ready: () => boolean;
  load: () => Promise<unknown>;
}

/** The code behind each page made here, for `usePageCode`. */
const codeOf = new WeakMap<ComponentType, PageCode>();

export function lazyPage<M>(load: () => Promise<M>, pick: (module: M) => ComponentType): ComponentType {
  let loaded: ComponentType | undefined;
  let loading: Promise<ComponentType> | undefined;
  const loadOnce = (): Promise<ComponentType> =>
    (loading ??= load().then(
      (module) => (loaded = pick(module)),
      (error: unknown) => {
        loading = undefined; // a later opening tries again
        throw error;
      },
    ));
  pageLoaders.push(loadOnce);
  const page = lazy((): Promise<PageModule> => {
    const ready = loaded;
    if (ready) return { then: (resolve: (m: PageModule) => void) => resolve({ default: ready }) } as unknown as Promise<PageModule>;
    return loadOnce().then((c) => ({ default: c }));
  });
  codeOf.set(page, { ready: () => loaded !== undefined, load: loadOnce });
  return page;
}

/**
 * Whether `page` can be drawn now: its code is here, or it is not a page
 * loaded apart. Until then its code is fetched at once, ahead of the
 * preload's queue, and the caller draws nothing rather than letting the page
 * suspend: React holds back a suspended page for 300 ms after a fallback,
 * far longer than the load itself takes.
 */
export function usePageCode(page: ComponentType | undefined): boolean {
  const code = page === undefined ? undefined : codeOf.get(page);
  const [settled, setSettled] = useState<PageCode | null>(null);
  useEffect(() => {
    if (!code || code.ready()) return;
    let live = true;
    // A failed load is left to the page's own opening, which tries again and shows the failure.
    const done = () => {
      if (live) setSettled(code);
    };
    code.load().then(done, done);
    return () => {
      live = false;
    };
  }, [code]);
  return !code || code.ready() || settled === code;
}

/** Loads the code of every page, one after another, so no page waits for its code when first opened. */
export async function preloadPages(): Promise<void> {
  for (const loadPage of pageLoaders) {
    try {
      await loadPage();
    } catch {
      // left for the page's own opening, which shows the failure
    }
  }
}
