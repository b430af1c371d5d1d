// One editing context per voucher for the pages under it. The context itself
// is the plain module of voucherContext.ts; this only makes one for the
// route's voucher (a new one when the route's `id` changes) and lets
// components read its state as it changes.
import { createContext, useContext, useMemo, useSyncExternalStore, type ReactNode } from 'react';
import { useParams } from '../frame/navigation';
import { createVoucherContext, type VoucherContext, type VoucherState } from './voucherContext';

const VoucherContextHolder = createContext<VoucherContext | null>(null);

export interface VoucherProviderProps {
  /** The voucher's id as the route gives it; when absent, the route's `id` parameter. */
  routeId?: string;
  children: ReactNode;
}

export function VoucherProvider({ routeId, children }: VoucherProviderProps) {
  const params = useParams();
  const id = routeId ?? params.id ?? '';
  const context = useMemo(() => createVoucherContext(id), [id]);
  return <VoucherContextHolder.Provider value={context}>{children}</VoucherContextHolder.Provider>;
}

/** The context of the nearest VoucherProvider. */
export function useVoucherContext(): VoucherContext {
  const context = useContext(VoucherContextHolder);
  if (!context) throw new Error('useVoucher outside VoucherProvider');
  return context;
}

/** The context's state, re-rendering on every change, and the context for its loads and actions. */
export function useVoucher(): VoucherState & { context: VoucherContext } {
  const context = useVoucherContext();
  const state = useSyncExternalStore(
    (listener) => context.subscribe(listener),
    () => context.getState(),
  );
  return { ...state, context };
}
