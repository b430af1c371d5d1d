// The purchase's lines: item, quantity in its unit, cost with taxes,
// discount, tax and total, each with an edit and a remove button.
import { formatAmount } from '../../db/formats';
import { num } from '../../db/values';
import { DataGrid, type GridColumn } from '../../frame/kit';
import { LineNameCell } from '../costLines/LineNameCell';
import { lineActionColumn, lineQtyText, type LineActions } from '../costLines/lineColumns';
import type { VoucherLineRecord } from '../records';

export function PurchaseLineTable({ items, ...actions }: { items: VoucherLineRecord[] } & LineActions) {
  const columns: GridColumn<VoucherLineRecord>[] = [
    { name: '#', width: '40px', selector: (_line, i) => i + 1 },
    { name: 'ITEM NAME', grow: 3, cell: (line) => <LineNameCell line={line} /> },
    { name: 'QNTY', width: '100px', right: true, selector: (line) => lineQtyText(line.qnty_str_billed, line) },
    { name: 'RATE', width: '90px', right: true, selector: (line) => formatAmount(line.price_incl) },
    { name: 'DISC', width: '80px', right: true, selector: (line) => formatAmount(line.total_disc) },
    { name: 'TAX', width: '80px', right: true, selector: (line) => formatAmount(num(line.gst_a) + num(line.vat_a) + num(line.schrg_a)) },
    { name: 'TOTAL', width: '100px', right: true, cell: (line) => <strong>{formatAmount(line.total_a_incl)}</strong> },
    lineActionColumn(actions),
  ];
  return <DataGrid columns={columns} rows={items} />;
}
