// "/kot/:id/:d1/:d2/item": the period's ticket lines of one item (or one
// price row), each leading to its ticket. The bounds in the path repeat the
// period at the time of the link; the page reads the shared period.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { formatAmount, formatDate } from '../../db/formats';
import { num, text } from '../../db/values';
import { EyeIcon, PackageIcon } from '../../frame/icons';
import { AmountChip, IconButton, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate, useParams } from '../../frame/navigation';
import type { Period } from '../../frame/period';
import { getItemMaster, getPriceRow } from '../../inventory/items';
import type { KotReportLine } from '../kotReportRows';
import { itemKotLineSource } from '../kotReports';
import { FooterSpace, ReportLayout } from '../../frame/grid/ReportLayout';
import { useWindowedReport } from '../useWindowedReport';

/** The price row's name, else the item master's, else "". */
async function itemNameOf(id: string): Promise<string> {
  const price = await getPriceRow(id);
  if (price && text(price.item_name) !== '') return text(price.item_name);
  return text((await getItemMaster(id))?.item_name);
}

export function KotItemDetailPage() {
  const { id = '' } = useParams<'id'>();
  const navigate = useNavigate();
  const [name, setName] = useState('');
  useEffect(() => {
    let live = true;
    setName('');
    itemNameOf(id).then(
      (found) => live && setName(found),
      (error: unknown) => console.error({ err: 'Error in reading an item', error }),
    );
    return () => {
      live = false;
    };
  }, [id]);

  const source = useCallback((period: Period, search: string) => itemKotLineSource(id, period, search), [id]);
  const { list, load, search, setSearch } = useWindowedReport(source);
  const totals = list.totals;
  const columns = useMemo<GridColumn<KotReportLine>[]>(
    () => [
      { name: '#', selector: (_row, i) => i + 1, width: '40px' },
      { name: 'DATE', selector: (row) => formatDate(row.long_date), width: '100px' },
      { name: 'KOT NO.', selector: (row) => `${text(row.fyear)}/${num(row.kot_sl_no)}`, width: '100px' },
      { name: 'TABLE', selector: (row) => text(row.table_name), grow: 1 },
      { name: 'INVOICE', selector: (row) => text(row.invoice_no) || 'PENDING', width: '120px' },
      { name: 'QNTY', selector: (row) => `${text(row.qnty_billed)} ${text(row.unit)}`, width: '80px', right: true },
      { name: 'PRICE', selector: (row) => formatAmount(row.price), width: '100px', right: true },
      { name: 'AMOUNT', selector: (row) => formatAmount(row.amount), width: '110px', right: true },
      {
        name: 'ACTION',
        actions: true,
        width: '60px',
        center: true,
        cell: (row) => (
          <IconButton
            icon={EyeIcon}
            size="sm"
            color="blue"
            aria-label="View KOT"
            title="View KOT"
            onClick={() => void navigate(`/kot/${encodeURIComponent(row.kot_master_id)}/edit`)}
          />
        ),
      },
    ],
    [navigate],
  );

  return (
    <ReportLayout
      page="KotItemDetailPage"
      icon={PackageIcon}
      iconBg="var(--am600)"
      breadcrumb="Reports / Item Analytics"
      title={name || 'Item Details'}
      load={load}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search KOT, Table, Invoice..."
      columns={columns}
      rows={list.rows}
      footer={
        totals ? (
          <>
            <StatItem label="TOTAL KOTS" value={totals.lines} />
            <StatItem label="TOTAL QNTY" value={totals.qnty} color="blue" />
            <FooterSpace />
            <AmountChip label="ITEM TOTAL" value={formatAmount(totals.amount)} />
          </>
        ) : (
          <span />
        )
      }
    />
  );
}
