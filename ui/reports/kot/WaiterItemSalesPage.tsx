// "/kot/:wid?/waiteritems": what one waiter's tickets sold; without an id,
// the tickets saved without a waiter.
import { useCallback, useEffect, useState } from 'react';
import { text } from '../../db/values';
import { useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { getWaiter } from '../../kot/waiters';
import { summariseWaiterKotItems } from '../kotReports';
import { ItemTotalsReport } from './ItemTotalsReport';
import { NOT_ASSIGNED } from './kotTotals';

const BY_NAME_AND_VARIANT = ['item_name', 'variant_name'] as const;

export function WaiterItemSalesPage() {
  const { wid = '' } = useParams<'wid'>();
  const [name, setName] = useState('');
  useEffect(() => {
    let live = true;
    setName('');
    if (wid === '') return;
    getWaiter(wid).then(
      (waiter) => live && setName(text(waiter?.waiter_name)),
      (error: unknown) => console.error({ err: 'Error in reading a waiter', error }),
    );
    return () => {
      live = false;
    };
  }, [wid]);
  const read = useCallback((period: Period, variants: boolean) => summariseWaiterKotItems(wid, period, variants), [wid]);
  const shownName = wid === '' ? NOT_ASSIGNED : name;
  const title = shownName === '' ? 'Waiter Item Sales' : `Waiter Item Sales | ${shownName}`;
  return <ItemTotalsReport page="WaiterItemSalesPage" title={title} read={read} searchFields={BY_NAME_AND_VARIANT} totalsOfAllRows={false} />;
}
