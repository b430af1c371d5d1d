// A stock voucher's lines: item, quantity in its unit, cost with taxes and
// total, each with an edit and a remove button.
import { formatAmount } from '../../db/formats';
import { DataGrid, type GridColumn } from '../../frame/kit';
import { LineNameCell } from '../costLines/LineNameCell';
import { lineActionColumn, lineQtyText, type LineActions } from '../costLines/lineColumns';
import type { VoucherLineRecord } from '../records';

export function StockLineTable({ items, ...actions }: { items: VoucherLineRecord[] } & LineActions) {
  const columns: GridColumn<VoucherLineRecord>[] = [
    { name: '#', width: '40px', selector: (_line, i) => i + 1 },
    { name: 'ITEM NAME', grow: 3, cell: (line) => <LineNameCell line={line} /> },
    { name: 'QNTY', width: '90px', right: true, selector: (line) => lineQtyText(line.qnty_billed, line) },
    { name: 'RATE', width: '80px', right: true, selector: (line) => formatAmount(line.price_incl) },
    { name: 'TOTAL', width: '90px', right: true, cell: (line) => <strong>{formatAmount(line.total_a_incl)}</strong> },
    lineActionColumn(actions),
  ];
  return <DataGrid columns={columns} rows={items} />;
}
