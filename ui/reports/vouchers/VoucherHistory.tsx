// The history of one voucher group over the period, newest first, each
// voucher to be viewed or deleted with everything it wrote; the list reads
// again after a delete.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { useNavigate } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { voucherHistoryTitle } from '../reportTitles';
import { useReloadableLoad } from '../useReportLoad';
import type { VoucherReportRow } from '../voucherReportRows';
import { listVouchersByGroup } from '../voucherReports';
import { searchFields, VoucherReportFrame } from '../VoucherReportFrame';
import { DeleteVoucherDialog } from './DeleteVoucherDialog';
import { deleteVoucherOption, viewVoucher, VoucherListFooter, voucherListColumns } from './voucherColumns';
import { HISTORY_SEARCH } from './voucherTotals';

export interface VoucherHistoryProps {
  page: string;
  group: number;
  /** Production and consumption open the pair that shares the voucher's `pid`. */
  byPid?: boolean;
  toolbarChildren?: ReactNode;
}

const filterRows = searchFields<VoucherReportRow>(HISTORY_SEARCH);
const renderFooter = (rows: VoucherReportRow[]) => <VoucherListFooter rows={rows} />;

export function VoucherHistory({ page, group, byPid = false, toolbarChildren }: VoucherHistoryProps) {
  const navigate = useNavigate();
  const [deleting, setDeleting] = useState<string | null>(null);
  const read = useCallback((period: Period) => listVouchersByGroup(group, period), [group]);
  const { loadData, reload } = useReloadableLoad(read);
  const columns = useMemo(
    () => voucherListColumns((row) => [viewVoucher(navigate, row, byPid), deleteVoucherOption((r) => setDeleting(r.id), row)]),
    [navigate, byPid],
  );
  const { title } = voucherHistoryTitle(group);
  return (
    <>
      <VoucherReportFrame
        page={page}
        title={title}
        columns={columns}
        loadData={loadData}
        searchPlaceholder="Search voucher no, type, ledger..."
        filterRows={filterRows}
        renderFooter={renderFooter}
        toolbarChildren={toolbarChildren}
      />
      <DeleteVoucherDialog open={deleting !== null} setOpen={(open) => !open && setDeleting(null)} id={deleting ?? ''} reload={reload} />
    </>
  );
}
