// "/kot/:tid/tablekots": one table's tickets of the period.
import { useCallback } from 'react';
import { text } from '../../db/values';
import { useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import type { KotListTotals } from '../kotReportRows';
import { tableKotSource } from '../kotReports';
import { KotListReport, kotListTitle } from './KotListReport';

const title = (totals: KotListTotals | undefined) => kotListTitle(text(totals?.heading));

export function TableKotListPage() {
  const { tid = '' } = useParams<'tid'>();
  const source = useCallback((period: Period, search: string) => tableKotSource(tid, period, search), [tid]);
  return <KotListReport page="TableKotListPage" title={title} source={source} />;
}
