// "/kot/:wid?/waiterkots": one waiter's tickets of the period; without an
// id, the tickets saved without a waiter.
import { useCallback } from 'react';
import { text } from '../../db/values';
import { useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import type { KotListTotals } from '../kotReportRows';
import { waiterKotSource } from '../kotReports';
import { KotListReport, kotListTitle } from './KotListReport';
import { NOT_ASSIGNED } from './kotTotals';

export function WaiterKotListPage() {
  const { wid = '' } = useParams<'wid'>();
  const source = useCallback((period: Period, search: string) => waiterKotSource(wid, period, search), [wid]);
  const title = useCallback((totals: KotListTotals | undefined) => kotListTitle(text(totals?.heading) || (wid === '' ? NOT_ASSIGNED : '')), [wid]);
  return <KotListReport page="WaiterKotListPage" title={title} source={source} />;
}
