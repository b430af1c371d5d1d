// "/vch/s/:tid/tblwise": the period's sales of one dining table.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { text } from '../../db/values';
import { useNavigate, useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { getTable } from '../../kot/tables';
import type { VoucherReportRow } from '../voucherReportRows';
import { listTableVouchers } from '../voucherReports';
import { searchFields, VoucherReportFrame } from '../VoucherReportFrame';
import { viewVoucher, VoucherListFooter, voucherListColumns } from './voucherColumns';
import { TABLE_SALES_SEARCH } from './voucherTotals';

const filterRows = searchFields<VoucherReportRow>(TABLE_SALES_SEARCH);
const renderFooter = (rows: VoucherReportRow[]) => <VoucherListFooter rows={rows} />;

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
  const loadData = useCallback((period: Period) => listTableVouchers(tid, period), [tid]);
  const columns = useMemo(() => voucherListColumns((row) => [viewVoucher(navigate, row)]), [navigate]);
  return (
    <VoucherReportFrame
      page="TableSalesPage"
      title={name === '' ? 'Sales History' : `Sales History | ${name}`}
      columns={columns}
      loadData={loadData}
      emptyText="No vouchers found for this table in the selected period."
      searchPlaceholder="Search voucher no, type, ledger..."
      filterRows={filterRows}
      renderFooter={renderFooter}
    />
  );
}
