// "/kot/0/invoiced": the period's invoiced tickets, with their invoice and
// the tickets billed with them.
import { useMemo } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { CircleCheckIcon, LayersIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import type { KotReportRow } from '../kotReportRows';
import { invoicedKotSource } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import { useWindowedReport } from '../useWindowedReport';
import { dateCol, itemsCol, kotNoCol, kotTypeCol, position, qntyCol, tableCol, totalCol, viewInvoice, viewKot } from './kotColumns';

const invoiceNoCol: GridColumn<KotReportRow> = { name: 'INVOICE NO.', selector: (row) => text(row.invoice_no), width: '140px' };

export function InvoicedKotPage() {
  const navigate = useNavigate();
  const { list, load, search, setSearch } = useWindowedReport(invoicedKotSource);
  const totals = list.totals;
  const columns = useMemo(() => {
    const menu = (row: KotReportRow) =>
      text(row.invoice_id) === ''
        ? [viewKot(navigate, row)]
        : [
            viewKot(navigate, row),
            viewInvoice(navigate, row),
            { label: 'View KOT Groups', icon: <LayersIcon size={16} />, onClick: () => void navigate(`/kot/${encodeURIComponent(row.invoice_id)}/kotgrps`) },
          ];
    return [position, dateCol, kotNoCol, tableCol, kotTypeCol, invoiceNoCol, itemsCol, qntyCol, totalCol, actionColumn(menu, '80px')];
  }, [navigate]);

  return (
    <ReportLayout
      page="InvoicedKotPage"
      icon={CircleCheckIcon}
      breadcrumb="Reports / Restaurant"
      title="Invoiced KOT List"
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search KOT, Table, Invoice..."
      columns={columns}
      rows={list.rows}
      panel
      footer={
        totals ? (
          <>
            <StatItem label="TOTAL INVOICED" value={totals.kots} />
            <FooterSpace />
            <AmountChip label="INVOICED TOTAL" value={formatAmount(totals.amount)} />
          </>
        ) : (
          <span />
        )
      }
    />
  );
}
