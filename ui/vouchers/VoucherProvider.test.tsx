// @vitest-environment jsdom
// The provider makes one context for the route's voucher and re-renders its
// readers on every change of the context's state.
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { RouteParamsContext } from '../frame/navigation';
import { blankVoucherLine } from './records';
import { useVoucher, VoucherProvider } from './VoucherProvider';
import type { VoucherContext } from './voucherContext';

afterEach(cleanup);

let seen: VoucherContext | null = null;

function Lines() {
  const { items, context } = useVoucher();
  seen = context;
  return <p>{`${context.routeId}: ${items.length} lines`}</p>;
}

it('reads the route id, and shows what the context holds as it changes', () => {
  const { rerender } = render(
    <RouteParamsContext.Provider value={{ id: 'H1' }}>
      <VoucherProvider>
        <Lines />
      </VoucherProvider>
    </RouteParamsContext.Provider>,
  );
  expect(screen.getByText('H1: 0 lines')).toBeTruthy();
  const first = seen!;
  act(() => first.setItems([blankVoucherLine(), blankVoucherLine()]));
  expect(screen.getByText('H1: 2 lines')).toBeTruthy();

  rerender(
    <RouteParamsContext.Provider value={{ id: 'H1' }}>
      <VoucherProvider routeId="0">
        <Lines />
      </VoucherProvider>
    </RouteParamsContext.Provider>,
  );
  expect(screen.getByText('0: 0 lines')).toBeTruthy();
  expect(seen).not.toBe(first);
});
