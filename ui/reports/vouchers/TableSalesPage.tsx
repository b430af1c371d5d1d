// "/vch/s/:tid/tblwise": the period's sales of one dining table.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { text } from '../../db/values';
import { useNavigate, useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { getTable } from '../../kot/tables';
import type { VoucherListTotals } from '../voucherReportRows';
import { tableVoucherSource } from '../voucherReports';
import { VoucherReportFrame } from '../VoucherReportFrame';
import { viewVoucher, VoucherListFooter, voucherListColumns } from './voucherColumns';

const renderFooter = (totals: VoucherListTotals) => <VoucherListFooter totals={totals} />;

export function TableSalesPage() {
  const { tid = '' } = useParams<'tid'>();
  const navigate = useNavigate();
  const [name, setName] = useState('');
  useEffect(() => {
    let live = true;
    setName('');
    getTable(tid).then(
      (table) => live && setName(text(table?.table_name)),
      (error: unknown) => console.error({ err: 'Error in reading a dining table', error }),
    );
    return () => {
      live = false;
    };
  }, [tid]);
  const source = useCallback((period: Period, search: string) => tableVoucherSource(tid, period, search), [tid]);
  const columns = useMemo(() => voucherListColumns((row) => [viewVoucher(navigate, row)]), [navigate]);
  return (
    <VoucherReportFrame
      page="TableSalesPage"
      title={name === '' ? 'Sales History' : `Sales History | ${name}`}
      columns={columns}
      source={source}
      emptyText="No vouchers found for this table in the selected period."
      searchPlaceholder="Search voucher no, type, ledger..."
      renderFooter={renderFooter}
    />
  );
}
