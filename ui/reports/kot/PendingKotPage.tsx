// "/kot/0/pending": the period's tickets not yet invoiced, each to be
// viewed, seen with its table's others, invoiced with them, or deleted.
import { useCallback, useMemo, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { ClockIcon, LayersIcon, RupeeBadgeIcon, TrashIcon } from '../../frame/icons';
import { AmountChip, StatItem } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { DeleteKotDialog } from '../../kot/edit/DeleteKotDialog';
import type { KotReportRow } from '../kotReportRows';
import { pendingKotSource } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import type { Period } from '../../frame/period';
import { useWindowedReport } from '../useWindowedReport';
import { dateCol, itemsCol, kotNoCol, kotTypeCol, position, qntyCol, tableCol, totalCol, viewKot } from './kotColumns';

export function PendingKotPage() {
  const navigate = useNavigate();
  const [chosen, setChosen] = useState<KotReportRow | null>(null);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [round, setRound] = useState(0);
  // `round` is in the list only to read again after a delete.
  const source = useCallback((period: Period, search: string) => pendingKotSource(period, search), [round]);
  const reload = useCallback(() => setRound((n) => n + 1), []);
  const { list, load, search, setSearch } = useWindowedReport(source);
  const totals = list.totals;

  const columns = useMemo(() => {
    const menu = (row: KotReportRow) => [
      viewKot(navigate, row),
      { label: 'View All KOTs', icon: <LayersIcon size={16} />, onClick: () => void navigate(`/kot/${encodeURIComponent(text(row.table_id))}/pending`) },
      { label: 'Convert', icon: <RupeeBadgeIcon size={16} />, onClick: () => void navigate(`/kot/${encodeURIComponent(text(row.table_id))}/${num(row.kot_type)}/invoice`) },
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
        rows={list.rows}
        panel
        footer={
          totals ? (
            <>
              <StatItem label="TOTAL PENDING" value={totals.kots} />
              <FooterSpace />
              <AmountChip label="PENDING TOTAL" value={formatAmount(totals.amount)} />
            </>
          ) : (
            <span />
          )
        }
      />
      <DeleteKotDialog isOpen={deleteOpen} setOpen={setDeleteOpen} kot={chosen} onDeleted={reload} />
    </>
  );
}
