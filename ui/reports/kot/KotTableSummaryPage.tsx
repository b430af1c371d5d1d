// "/kot/0/tables": the period's tickets table by table, each leading to its
// tickets and its sales.
import { useMemo, useState } from 'react';
import { ArmchairIcon, ClipboardListIcon, EyeIcon, PackageIcon } from '../../frame/icons';
import type { GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import type { TableKotSummary } from '../kotReportRows';
import { summariseKotsByTable } from '../kotReports';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import { useReportLoad } from '../../frame/grid/useReportLoad';
import { searchRows } from './kotTotals';
import { SummaryFooter, amountColumns, kotCountColumns } from './summaryColumns';

const BY_NAME_AND_TYPE = ['table_name', 'table_type'] as const;

export function KotTableSummaryPage() {
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const load = useReportLoad(summariseKotsByTable);
  const shown = useMemo(() => searchRows(load.rows, BY_NAME_AND_TYPE, search), [load.rows, search]);
  const columns = useMemo<GridColumn<TableKotSummary>[]>(() => {
    const menu = (row: TableKotSummary) => {
      const tid = encodeURIComponent(row.table_id);
      return [
        { label: 'View Kots', icon: <EyeIcon size={16} />, onClick: () => void navigate(`/kot/${tid}/tablekots`) },
        { label: 'View Invoices', icon: <ClipboardListIcon size={16} />, onClick: () => void navigate(`/vch/s/${tid}/tblwise`) },
        { label: 'View Items', icon: <PackageIcon size={16} />, disabled: true },
      ];
    };
    return [
      { name: '#', selector: (_row, i) => i + 1, width: '40px' },
      { name: 'TABLE NAME', selector: (row) => row.table_name, grow: 1 },
      { name: 'TYPE', selector: (row) => row.table_type, width: '120px' },
      ...kotCountColumns<TableKotSummary>(),
      ...amountColumns(menu),
    ];
  }, [navigate]);

  return (
    <ReportLayout
      page="KotTableSummaryPage"
      icon={ArmchairIcon}
      breadcrumb="Reports / Restaurant"
      title="Table-wise KOT Summary"
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search Table..."
      columns={columns}
      rows={shown}
      footer={<SummaryFooter label="TABLES" rows={shown} />}
    />
  );
}
