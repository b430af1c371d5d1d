// Pages whose code loads apart from the window's first script: only the
// start-up and sign-in pages are in that, so the sign-in page paints without
// waiting for the code of every other page. The rest is loaded soon after
// (`preloadPages`), and a page whose code is already here is drawn at once:
// it answers React's lazy with a thenable that resolves on the spot, so the
// content area never blanks and waits out the reveal delay of a suspended page.
import { lazy, type ComponentType } from 'react';

type PageModule = { default: ComponentType };

/** Each page's way to load its code, for `preloadPages`. */
const pageLoaders: (() => Promise<unknown>)[] = [];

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
  return lazy((): Promise<PageModule> => {
    const ready = loaded;
    if (ready) return { then: (resolve: (m: PageModule) => void) => resolve({ default: ready }) } as unknown as Promise<PageModule>;
    return loadOnce().then((c) => ({ default: c }));
  });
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
