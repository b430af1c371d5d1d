// "/vch/s/rcpts": the period's sales with what was received on each, cash
// and bank, and what is still due. RECEIVED and DUE, for each bill and in the
// footer, come from the read (the same definition the sales page uses).
import { useCallback, useMemo } from 'react';
import { formatAmount } from '../../db/formats';
import { num } from '../../db/values';
import { RupeeBadgeIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import { ReportColours } from '../reportTitles';
import { actionColumn } from '../RowMenu';
import type { Period } from '../../frame/period';
import type { ReceiptReportRow, ReceiptTotals } from '../voucherReportRows';
import { salesReceiptSource } from '../voucherReports';
import { VoucherReportFrame } from '../VoucherReportFrame';
import { vchDate, vchLedger, vchNo, vchPosition, viewVoucher } from './voucherColumns';
import '../reports.css';

type Row = ReceiptReportRow;

const money = (name: string, amount: (row: Row) => number): GridColumn<Row> => ({
  name,
  selector: (row) => formatAmount(amount(row)),
  width: '110px',
  right: true,
});

// A data column with a selector, so the grid does not pin it beside the row menu
// (in a narrow window it would cover CASH, BANK/UPI and RECEIVED).
const dueCol: GridColumn<Row> = {
  name: 'DUE',
  selector: (row) => num(row.due),
  width: '110px',
  right: true,
  cell: (row) => {
    const due = num(row.due);
    return <span className={due > 0 ? 'pw-report-due' : 'pw-report-settled'}>{formatAmount(due)}</span>;
  },
};

function renderFooter(totals: ReceiptTotals) {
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
  const columns = useMemo<GridColumn<Row>[]>(
    () => [
      vchPosition,
      vchDate,
      vchNo,
      vchLedger,
      money('TOTAL', (r) => num(r.grand_total)),
      money('CASH', (r) => num(r.rcpt_cash)),
      money('BANK/UPI', (r) => num(r.rcpt_bank)),
      money('RECEIVED', (r) => num(r.received)),
      dueCol,
      actionColumn<Row>((row) => [viewVoucher(navigate, row)]),
    ],
    [navigate],
  );
  const source = useCallback((period: Period, search: string) => salesReceiptSource(period, search), []);
  return (
    <VoucherReportFrame
      page="SalesReceiptsPage"
      title="Receipts on Sales"
      subtitle="Receipt Reporting"
      icon={RupeeBadgeIcon}
      iconBg={ReportColours.emerald}
      columns={columns}
      source={source}
      searchPlaceholder="Search voucher no, ledger..."
      renderFooter={renderFooter}
    />
  );
}
