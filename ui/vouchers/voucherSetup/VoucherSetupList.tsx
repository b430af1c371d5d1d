// The voucher types of the company, each with its edit button.
import { text } from '../../db/values';
import { EditIcon } from '../../frame/icons';
import { DataGrid, IconButton, type GridColumn } from '../../frame/kit';
import type { VoucherSetup } from '../records';

export function VoucherSetupList({ rows, onChoose }: { rows: VoucherSetup[]; onChoose: (row: VoucherSetup) => void }) {
  const columns: GridColumn<VoucherSetup>[] = [
    { name: '#', width: '40px', selector: (_row, i) => i + 1 },
    { name: 'VOUCHER NAME', grow: 1, selector: (row) => text(row.vch_name) || '---' },
    {
      name: 'ACTION',
      actions: true,
      width: '64px',
      center: true,
      cell: (row) => <IconButton icon={EditIcon} size="sm" color="blue" aria-label="Edit Voucher" title="Edit Voucher" onClick={() => onChoose(row)} />,
    },
  ];
  return <DataGrid columns={columns} rows={rows} />;
}
