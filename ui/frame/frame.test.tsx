// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { Modal } from './grid/Modal';
import { appSlice, appuiSlice, openDrawer, setPeriod } from './store';

// The store reads the session when its module loads, so seed it first.
vi.hoisted(() => {
  localStorage.setItem('platewise.softuser', JSON.stringify({ id: 'U1', companyId: 'C1', companyName: '<b>Spice Route</b> Kitchen' }));
});

vi.mock('../platform/window', () => ({
  minimizeWindow: vi.fn(async () => null),
  closeWindow: vi.fn(async () => null),
  toggleMaximizeWindow: vi.fn(async () => undefined),
}));

describe('store slices', () => {
  it('openDrawer sets with a boolean and flips without one', () => {
    const r = appuiSlice.reducer;
    const open = r(undefined, openDrawer(true));
    expect(r(open, openDrawer(true)).isDrawerOpen).toBe(true);
    expect(r(open, openDrawer(undefined)).isDrawerOpen).toBe(false);
    expect(r(r(open, openDrawer(undefined)), openDrawer(undefined)).isDrawerOpen).toBe(true);
  });

  it('the period starts as the current month and setPeriod replaces it', () => {
    const s = appSlice.reducer(undefined, { type: 'init' });
    const from = new Date(s.period[0]);
    expect([from.getDate(), from.getHours(), from.getMinutes()]).toEqual([1, 0, 0]);
    expect(new Date(s.period[1] + 1).getDate()).toBe(1);
    expect(appSlice.reducer(s, setPeriod([5, 9])).period).toEqual([5, 9]);
  });
});

describe('one step back', () => {
  it.each<[string, unknown, boolean]>([
    ['the first entry of the interface', { idx: 0 }, false],
    ['a later entry', { idx: 3 }, true],
    ['an entry the router did not number', null, true],
  ])('on %s goes back: %s', async (_name, state, back) => {
    const { goBack } = await import('./navigation');
    const spy = vi.spyOn(window.history, 'back').mockImplementation(() => undefined);
    window.history.replaceState(state, '', '/app/home/01');
    goBack();
    expect(spy).toHaveBeenCalledTimes(back ? 1 : 0);
    spy.mockRestore();
  });
});

describe('the frame', () => {
  let App: typeof import('./App').App;
  // The first import compiles the whole interface, which takes seconds on a busy machine.
  beforeAll(async () => {
    window.history.replaceState(null, '', '/app/home/01');
    ({ App } = await import('./App'));
  }, 60000);
  afterEach(cleanup);

  it('shows the title bar for a signed-in user, company name as text, and opens sub-menu links', async () => {
    render(<App />);
    const bar = document.querySelector('[data-drag-region]');
    expect(bar).not.toBeNull();
    expect(screen.getByText('<b>Spice Route</b> Kitchen')).toBeTruthy();
    expect(bar?.querySelector('b')).toBeNull();

    fireEvent.click(screen.getByLabelText('Menu'));
    expect(document.querySelector('.pw-sidebar-holder.pw-open')).not.toBeNull();
    expect(screen.getByText('Home Dashboard').closest('a')?.getAttribute('aria-current')).toBe('page');
    fireEvent.click(screen.getByText('Kitchen Orders (KOT)'));
    fireEvent.click(screen.getByText('Pending KOTs'));
    expect(window.location.pathname).toBe('/kot/0/pending');
    // The page's code loads when it is first shown.
    await waitFor(() => expect(document.querySelector('[data-page="PendingKotPage"]')).not.toBeNull());
    expect(screen.getByText('Pending KOTs').closest('a')?.getAttribute('aria-current')).toBe('page');

    // Closing and reopening the sidebar keeps the sub-menu on show.
    fireEvent.click(screen.getByLabelText('Menu'));
    fireEvent.click(screen.getByLabelText('Menu'));
    expect(screen.getByText('Main Menu')).toBeTruthy();

    // Escape goes back one step.
    fireEvent.keyDown(window, { key: 'Escape' });
    await waitFor(() => expect(window.location.pathname).toBe('/app/home/01'));

    // An unmatched path leaves the content empty with the frame intact.
    fireEvent.click(screen.getByText('Main Menu'));
    fireEvent.click(screen.getByText('Global Settings'));
    fireEvent.click(screen.getByText('Permissions'));
    expect(window.location.pathname).toBe('/settings/0/permissions');
    expect(document.querySelector('.pw-content')?.childElementCount).toBe(0);
    expect(document.querySelector('[data-drag-region]')).not.toBeNull();
    expect(screen.getByText('Permissions').closest('a')?.getAttribute('aria-current')).toBe('page');
  });

  it('Escape with a dialog open closes it and goes back in the same press', async () => {
    const onClose = vi.fn();
    function WithDialog() {
      const [open, setOpen] = useState(true);
      return (
        <Modal
          isOpen={open}
          onClose={() => {
            onClose();
            setOpen(false);
          }}
        >
          <p>dialog body</p>
        </Modal>
      );
    }
    render(
      <>
        <App />
        <WithDialog />
      </>,
    );
    act(() => window.history.pushState({ idx: 9 }, '', '/settings/0/voucher'));
    act(() => window.history.pushState({ idx: 10 }, '', '/kot/0/list'));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByText('dialog body')).toBeNull();
    await waitFor(() => expect(window.location.pathname).toBe('/settings/0/voucher'));
  });
});
