// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { lazyPage, preloadPages, usePageCode } from './lazyPage';

afterEach(cleanup);

const show = (Page: React.ComponentType) =>
  render(
    <Suspense fallback={<p>waiting</p>}>
      <Page />
    </Suspense>,
  );

describe('pages loaded apart', () => {
  it('waits for a page whose code is not here, and draws a preloaded one in the first commit', async () => {
    const Cold = lazyPage(async () => ({ Page: () => <p>cold page</p> }), (m) => m.Page);
    show(Cold);
    expect(screen.getByText('waiting')).toBeTruthy();
    expect(await screen.findByText('cold page')).toBeTruthy();
    cleanup();

    let loads = 0;
    const Warm = lazyPage(async () => {
      loads += 1;
      return { Page: () => <p>warm page</p> };
    }, (m) => m.Page);
    await act(() => preloadPages());
    show(Warm);
    expect(screen.queryByText('waiting')).toBeNull();
    expect(screen.getByText('warm page')).toBeTruthy();
    expect(loads).toBe(1);
  });

  it('holds a page opened before its code is here until the code comes, and never suspends it', async () => {
    let arrive: () => void = () => undefined;
    const Late = lazyPage(() => new Promise<{ Page: () => React.ReactElement }>((resolve) => (arrive = () => resolve({ Page: () => <p>late page</p> }))), (m) => m.Page);
    const Holder = () => (usePageCode(Late) ? <Late /> : <p>held</p>);
    show(Holder);
    expect(screen.getByText('held')).toBeTruthy();
    await act(async () => arrive());
    expect(screen.getByText('late page')).toBeTruthy();
    expect(screen.queryByText('waiting')).toBeNull();
  });

  it('tries a failed load again on the next opening, and preloading goes on past it', async () => {
    let fail = true;
    const Flaky = lazyPage(async () => {
      if (fail) throw new Error('offline');
      return { Page: () => <p>back again</p> };
    }, (m) => m.Page);
    const After = lazyPage(async () => ({ Page: () => <p>after</p> }), (m) => m.Page);
    await act(() => preloadPages());
    show(After);
    expect(screen.getByText('after')).toBeTruthy();
    cleanup();
    fail = false;
    show(Flaky);
    expect(await screen.findByText('back again')).toBeTruthy();
  });
});
