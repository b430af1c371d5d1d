// "/kot/0/deleted": the tickets deleted in the period, by deletion time,
// with the reason given.
import { useMemo, useState } from 'react';
import { formatAmount, formatDateTime } from '../../db/formats';
import { text } from '../../db/values';
import { TrashIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import type { KotReportRow } from '../kotReportRows';
import { listDeletedKots } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad } from '../../frame/grid/useReportLoad';
import { dateCol, itemsCol, kotNoCol, kotTypeCol, position, tableCol, timeCol, totalCol } from './kotColumns';
import { PENDING_SEARCH, searchRows, sumOf } from './kotTotals';

const COLUMNS: GridColumn<KotReportRow>[] = [
  position,
  dateCol,
  timeCol,
  kotNoCol,
  tableCol,
  { name: 'DELETED ON', selector: (row) => formatDateTime(row.modify_on), width: '180px' },
  { name: 'NOTE', selector: (row) => text(row.kot_note), grow: 1 },
  kotTypeCol,
  itemsCol,
  totalCol,
];

export function DeletedKotPage() {
  const [search, setSearch] = useState('');
  const load = useReportLoad(listDeletedKots);
  const shown = useMemo(() => searchRows(load.rows, PENDING_SEARCH, search), [load.rows, search]);
  return (
    <ReportLayout
      page="DeletedKotPage"
      icon={TrashIcon}
      breadcrumb="Report / Kitchen Orders"
      title="Deleted KOTs"
      load={load}
      search={search}
      setSearch={setSearch}
      columns={COLUMNS}
      rows={shown}
      panel
      footer={
        <>
          <StatItem label="DELETED KOTS" value={shown.length} />
          <FooterSpace />
          <AmountChip label="DELETED TOTAL" value={formatAmount(sumOf(shown, 'total_amount'))} />
        </>
      }
    />
  );
}
