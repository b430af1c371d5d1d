// The history of one voucher group over the period, newest first, each
// voucher to be viewed or deleted with everything it wrote; the list reads
// again after a delete.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { useNavigate } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { voucherHistoryTitle } from '../reportTitles';
import type { VoucherListTotals } from '../voucherReportRows';
import { voucherListSource } from '../voucherReports';
import { VoucherReportFrame } from '../VoucherReportFrame';
import { DeleteVoucherDialog } from '../../vouchers/dialogs/DeleteVoucherDialog';
import { deleteVoucherOption, viewVoucher, VoucherListFooter, voucherListColumns } from './voucherColumns';

export interface VoucherHistoryProps {
  page: string;
  group: number;
  /** Production and consumption open the pair that shares the voucher's `pid`. */
  byPid?: boolean;
  toolbarChildren?: ReactNode;
}

const renderFooter = (totals: VoucherListTotals) => <VoucherListFooter totals={totals} />;

export function VoucherHistory({ page, group, byPid = false, toolbarChildren }: VoucherHistoryProps) {
  const navigate = useNavigate();
  const [deleting, setDeleting] = useState<string | null>(null);
  const [round, setRound] = useState(0);
  // `round` is in the list only to read again after a delete.
  const source = useCallback((period: Period, search: string) => voucherListSource(group, period, search), [group, round]);
  const reload = useCallback(() => setRound((n) => n + 1), []);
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
        source={source}
        searchPlaceholder="Search voucher no, type, ledger..."
        renderFooter={renderFooter}
        toolbarChildren={toolbarChildren}
      />
      <DeleteVoucherDialog open={deleting !== null} setOpen={(open) => !open && setDeleting(null)} id={deleting ?? ''} reload={reload} />
    </>
  );
}
