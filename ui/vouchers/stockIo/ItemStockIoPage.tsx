// How one item's stock moved through vouchers in the report period, voucher
// by voucher, with its opening, inward, outward and closing quantities.
import { useMemo, useState } from 'react';
import { text } from '../../db/values';
import { ActivityIcon } from '../../frame/icons';
import { StatItem, type GridColumn } from '../../frame/kit';
import { useParams } from '../../frame/navigation';
import { variantColumn } from '../../inventory/itemList';
import { searchRows } from '../../frame/grid/rowSearch';
import { ReportLayout } from '../../frame/grid/ReportLayout';
import type { MovementRow } from './stockIo';
import { movementDate, movementQty, MOVEMENT_SEARCH, orDash } from './stockIoColumns';
import { formatScaledQty } from './stockIoFigures';
import { useItemStockIo } from './useItemStockIo';

const COLUMNS: GridColumn<MovementRow>[] = [
  { name: '#', width: '48px', selector: (_row, i) => i + 1 },
  { name: 'DATE', width: '110px', selector: movementDate },
  { name: 'VCH NO', grow: 1, selector: (row) => orDash(row.vch_no) },
  { name: 'VCH TYPE', grow: 1, selector: (row) => orDash(row.vch_type_name) },
  { name: 'PARTICULARS', grow: 2, selector: (row) => orDash(row.ledger_name) },
  { name: 'VARIANT', grow: 1, selector: variantColumn },
  { name: 'INWARD', width: '120px', right: true, selector: (row) => movementQty(row, 'I') },
  { name: 'OUTWARD', width: '120px', right: true, selector: (row) => movementQty(row, 'O') },
];

export function ItemStockIoPage() {
  const { id = '' } = useParams<'id'>();
  const io = useItemStockIo(id);
  const [search, setSearch] = useState('');
  const rows = useMemo(() => searchRows(io.movements, MOVEMENT_SEARCH, search), [io.movements, search]);
  const { figures } = io;
  const shown = (quantity: number) => formatScaledQty(quantity, figures.unit, figures.decimals);
  return (
    <ReportLayout
      page="ItemStockIoPage"
      icon={ActivityIcon}
      breadcrumb="Inventory / Stock IO"
      title={text(io.priceRows[0]?.item_name) || 'STOCK IO'}
      load={io}
      search={search}
      setSearch={setSearch}
      searchPlaceholder="Search stock IO..."
      columns={COLUMNS}
      rows={rows}
      panel
      footer={
        <>
          <StatItem label="OPENING" value={<span data-field="opening">{shown(figures.opening)}</span>} />
          <StatItem label="INWARD" value={<span data-field="inward">{shown(figures.inward)}</span>} />
          <StatItem label="OUTWARD" value={<span data-field="outward">{shown(figures.outward)}</span>} />
          <StatItem label="CLOSING" value={<span data-field="closing">{shown(figures.closing)}</span>} />
        </>
      }
    />
  );
}
