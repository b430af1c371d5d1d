// "/kot/0/pending": the period's tickets not yet invoiced, each to be
// viewed, seen with its table's others, invoiced with them, or deleted.
import { useMemo, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { num } from '../../db/values';
import { ClockIcon, LayersIcon, RupeeBadgeIcon, TrashIcon } from '../../frame/icons';
import { AmountChip, StatItem } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { DeleteKotDialog } from '../../kot/edit/DeleteKotDialog';
import type { KotReportRow } from '../kotReportRows';
import { listPendingKots } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import { useReloadableLoad, useReportLoad } from '../../frame/grid/useReportLoad';
import { dateCol, itemsCol, kotNoCol, kotTypeCol, position, qntyCol, tableCol, totalCol, viewKot } from './kotColumns';
import { PENDING_SEARCH, searchRows, sumOf } from './kotTotals';

export function PendingKotPage() {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState<KotReportRow | null>(null);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const { loadData, reload } = useReloadableLoad(listPendingKots);
  const load = useReportLoad(loadData);
  const shown = useMemo(() => searchRows(load.rows, PENDING_SEARCH, search), [load.rows, search]);

  const columns = useMemo(() => {
    const menu = (row: KotReportRow) => [
      viewKot(navigate, row),
      { label: 'View All KOTs', icon: <LayersIcon size={16} />, onClick: () => void navigate(`/kot/${encodeURIComponent(row.table_id)}/pending`) },
      { label: 'Convert', icon: <RupeeBadgeIcon size={16} />, onClick: () => void navigate(`/kot/${encodeURIComponent(row.table_id)}/${num(row.kot_type)}/invoice`) },
      {
        label: 'Delete',
        icon: <TrashIcon size={16} />,
        color: 'danger',
        onClick: () => {
          setChosen(row);
          setDeleteOpen(true);
        },
      },
    ];
    return [position, dateCol, kotNoCol, tableCol, kotTypeCol, itemsCol, qntyCol, totalCol, actionColumn(menu)];
  }, [navigate]);

  return (
    <>
      <ReportLayout
        page="PendingKotPage"
        icon={ClockIcon}
        breadcrumb="Reports / Restaurant"
        title="Pending KOT List"
        load={load}
        search={search}
        setSearch={setSearch}
        columns={columns}
        rows={shown}
        panel
        footer={
          <>
            <StatItem label="TOTAL PENDING" value={shown.length} />
            <FooterSpace />
            <AmountChip label="PENDING TOTAL" value={formatAmount(sumOf(shown, 'total_amount'))} />
          </>
        }
      />
      <DeleteKotDialog isOpen={deleteOpen} setOpen={setDeleteOpen} kot={chosen} onDeleted={reload} />
    </>
  );
}
