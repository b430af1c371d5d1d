// "/kot/:wid?/waiterkots": one waiter's tickets of the period; without an
// id, the tickets saved without a waiter.
import { useCallback } from 'react';
import { text } from '../../db/values';
import { useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import type { KotReportRow } from '../kotReportRows';
import { listWaiterKots } from '../kotReports';
import { KotListReport, kotListTitle } from './KotListReport';
import { NOT_ASSIGNED } from './kotTotals';

export function WaiterKotListPage() {
  const { wid = '' } = useParams<'wid'>();
  const loadData = useCallback((period: Period) => listWaiterKots(wid, period), [wid]);
  const title = useCallback((rows: readonly KotReportRow[]) => kotListTitle(text(rows[0]?.waiter_name) || (wid === '' ? NOT_ASSIGNED : '')), [wid]);
  return <KotListReport page="WaiterKotListPage" title={title} loadData={loadData} />;
}
