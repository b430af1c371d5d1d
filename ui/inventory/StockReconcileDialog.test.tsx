// @vitest-environment jsdom
// The reconciliation dialog over a stand-in for the rebuild: its counter,
// that nothing closes it while it runs, closing a second after it is done,
// and a failure that names the item and leaves the dialog open.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ReconcileFailed, type ReconcileItem } from './stockReconcile';

let finish: (rows: number) => void = () => undefined;
let fail: (error: unknown) => void = () => undefined;
let report: (position: number) => void = () => undefined;

vi.mock('./stockReconcile', async (original) => ({
  ...(await original<typeof import('./stockReconcile')>()),
  reconcileItems: (_items: readonly ReconcileItem[], progress: (position: number) => void) =>
    new Promise<number>((resolve, reject) => {
      report = progress;
      finish = resolve;
      fail = reject;
    }),
}));

const { StockReconcileDialog } = await import('./StockReconcileDialog');

const ITEMS = [
  { id: 'I1', item_name: 'FLOUR' },
  { id: 'I2', item_name: 'SUGAR' },
  { id: 'I3', item_name: 'TEA' },
];

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function open() {
  const onClose = vi.fn();
  const onDone = vi.fn();
  // Stands for the window's own Escape handler, which would go back a page.
  const backOnEscape = vi.fn();
  window.addEventListener('keydown', backOnEscape);
  render(<StockReconcileDialog open items={ITEMS} onClose={onClose} onDone={onDone} />);
  return { onClose, onDone, backOnEscape, done: () => window.removeEventListener('keydown', backOnEscape) };
}

describe('the reconciliation dialog', () => {
  it('counts the items while nothing closes it, then closes itself a second after it is done', async () => {
    const { onClose, onDone, backOnEscape, done } = open();
    expect(screen.getByText('3 items to reconcile')).toBeTruthy();
    expect(screen.getByText('Recalculates inward, outward and closing stock for every item using its voucher trail.')).toBeTruthy();
    fireEvent.click(screen.getByText('START RECONCILIATION'));
    act(() => report(2));
    expect(screen.getByText('Processing items...')).toBeTruthy();
    expect(screen.getByText('67%')).toBeTruthy();
    expect(screen.getByText('Reconciled 2 of 3')).toBeTruthy();

    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.keyDown(document.body, { key: 'Escape' });
    fireEvent.click(screen.getByLabelText('Close'));
    expect(onClose).not.toHaveBeenCalled();
    expect(backOnEscape).not.toHaveBeenCalled();

    await act(async () => {
      report(3);
      finish(3);
    });
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(screen.getByText('100%')).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(999));
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledTimes(1);
    done();
  });

  it('names the item whose row could not be written, stays open and can be closed', async () => {
    const { onClose, onDone, done } = open();
    fireEvent.click(screen.getByText('START RECONCILIATION'));
    await act(async () => fail(new ReconcileFailed(ITEMS[1], 'refused')));
    expect(screen.getByRole('alert').textContent).toBe('Could not reconcile SUGAR: refused. No stock figure was changed.');
    await act(async () => vi.advanceTimersByTime(2000));
    expect(onClose).not.toHaveBeenCalled();
    expect(onDone).not.toHaveBeenCalled();
    fireEvent.click(screen.getByLabelText('Close'));
    expect(onClose).toHaveBeenCalledTimes(1);
    done();
  });
});
