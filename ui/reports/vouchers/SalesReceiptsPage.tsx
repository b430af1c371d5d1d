// "/vch/s/rcpts": the period's sales with what was received on each, cash
// and bank, and what is still due.
import { useMemo } from 'react';
import { formatAmount } from '../../db/formats';
import { num } from '../../db/values';
import { RupeeBadgeIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { FooterSpace } from '../ReportLayout';
import { ReportColours } from '../reportTitles';
import { actionColumn } from '../RowMenu';
import type { VoucherReportRow } from '../voucherReportRows';
import { listSalesVouchers } from '../voucherReports';
import { searchFields, VoucherReportFrame } from '../VoucherReportFrame';
import { vchDate, vchLedger, vchNo, vchPosition, viewVoucher } from './voucherColumns';
import { dueOf, RECEIPTS_SEARCH, receiptTotals } from './voucherTotals';

const money = (name: string, amount: (row: VoucherReportRow) => number): GridColumn<VoucherReportRow> => ({
  name,
  selector: (row) => formatAmount(amount(row)),
  width: '110px',
  right: true,
});

// A data column with a selector, so the grid does not pin it beside the row menu
// (in a narrow window it would cover CASH, BANK/UPI and RECEIVED).
const dueCol: GridColumn<VoucherReportRow> = {
  name: 'DUE',
  selector: (row) => dueOf(row),
  width: '110px',
  right: true,
  cell: (row) => {
    const due = dueOf(row);
    return <span className={due > 0 ? 'pw-report-due' : 'pw-report-settled'}>{formatAmount(due)}</span>;
  },
};

const filterRows = searchFields<VoucherReportRow>(RECEIPTS_SEARCH);

function renderFooter(rows: VoucherReportRow[]) {
  const totals = receiptTotals(rows);
  return (
    <>
      <StatItem label="BILLS" value={totals.bills} />
      <StatItem label="RECEIVED" value={formatAmount(totals.received)} color="blue" />
      <StatItem label="DUE" value={formatAmount(totals.due)} color="red" />
      <FooterSpace />
      <AmountChip label="BILLED TOTAL" value={formatAmount(totals.billed)} />
    </>
  );
}

export function SalesReceiptsPage() {
  const navigate = useNavigate();
  const columns = useMemo<GridColumn<VoucherReportRow>[]>(
    () => [
      vchPosition,
      vchDate,
      vchNo,
      vchLedger,
      money('TOTAL', (r) => num(r.grand_total)),
      money('CASH', (r) => num(r.rcpt_cash)),
      money('BANK/UPI', (r) => num(r.rcpt_bank)),
      money('RECEIVED', (r) => num(r.rcpt_total)),
      dueCol,
      actionColumn<VoucherReportRow>((row) => [viewVoucher(navigate, row)]),
    ],
    [navigate],
  );
  return (
    <VoucherReportFrame
      page="SalesReceiptsPage"
      title="Receipts on Sales"
      subtitle="Receipt Reporting"
      icon={RupeeBadgeIcon}
      iconBg={ReportColours.emerald}
      columns={columns}
      loadData={listSalesVouchers}
      searchPlaceholder="Search voucher no, ledger..."
      filterRows={filterRows}
      renderFooter={renderFooter}
    />
  );
}
