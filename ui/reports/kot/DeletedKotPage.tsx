// "/kot/0/deleted": the tickets deleted in the period, by deletion time,
// with the reason given.
import { formatAmount, formatDateTime } from '../../db/formats';
import { text } from '../../db/values';
import { TrashIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import type { KotReportRow } from '../kotReportRows';
import { deletedKotSource } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { useWindowedReport } from '../useWindowedReport';
import { dateCol, itemsCol, kotNoCol, kotTypeCol, position, tableCol, timeCol, totalCol } from './kotColumns';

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
  const { list, load, search, setSearch } = useWindowedReport(deletedKotSource);
  const totals = list.totals;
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
      rows={list.rows}
      panel
      footer={
        totals ? (
          <>
            <StatItem label="DELETED KOTS" value={totals.kots} />
            <FooterSpace />
            <AmountChip label="DELETED TOTAL" value={formatAmount(totals.amount)} />
          </>
        ) : (
          <span />
        )
      }
    />
  );
}
