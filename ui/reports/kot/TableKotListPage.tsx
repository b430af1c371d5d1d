// "/kot/:tid/tablekots": one table's tickets of the period.
import { useCallback } from 'react';
import { text } from '../../db/values';
import { useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import type { KotReportRow } from '../kotReportRows';
import { listTableKots } from '../kotReports';
import { KotListReport, kotListTitle } from './KotListReport';

const title = (rows: readonly KotReportRow[]) => kotListTitle(text(rows[0]?.table_name));

export function TableKotListPage() {
  const { tid = '' } = useParams<'tid'>();
  const loadData = useCallback((period: Period) => listTableKots(tid, period), [tid]);
  return <KotListReport page="TableKotListPage" title={title} loadData={loadData} />;
}
