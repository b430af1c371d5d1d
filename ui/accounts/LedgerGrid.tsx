// The grid of the three ledger lists: row number, name, group or contact
// columns, the balance text and a row menu.
import { useMemo } from 'react';
import { CalendarIcon, EditIcon, EyeIcon, LayersIcon, MoreVerticalIcon, TrashIcon } from '../frame/icons';
import { ActionMenu, DataGrid, IconButton, type GridColumn, type MenuOption } from '../frame/kit';
import { useNavigate } from '../frame/navigation';
import { ledgerBalanceText } from './balance';
import { text, type LedgerBalanceRow } from './records';

export interface LedgerGridKind {
  /** Title of the name column: "LEDGER NAME", "SUPPLIER NAME", "CUSTOMER NAME". */
  nameTitle: string;
  /** "Edit Ledger", "Edit Supplier", "Edit Customer". */
  editLabel: string;
  /** Phone and city columns in place of the group name (the party lists). */
  contact: boolean;
  /** The disabled "Duplicate" entry (the ledger list only). */
  duplicate: boolean;
}

export function LedgerGrid({ rows, kind }: { rows: LedgerBalanceRow[]; kind: LedgerGridKind }) {
  const navigate = useNavigate();
  const columns = useMemo<GridColumn<LedgerBalanceRow>[]>(() => {
    const menu = (row: LedgerBalanceRow): MenuOption[] => {
      const id = encodeURIComponent(text(row.id));
      const options: MenuOption[] = [
        { label: 'View Statement', icon: <EyeIcon size={16} />, onClick: () => void navigate(`/lezr/${id}/stmtt`) },
        { label: kind.editLabel, icon: <EditIcon size={16} />, onClick: () => void navigate(`/lezr/${id}/save`) },
        // What a ledger's monthly summary should show is still open.
        { label: 'Monthly Summary', icon: <CalendarIcon size={16} />, onClick: () => console.log('Monthly Summary', row.id) },
      ];
      if (kind.duplicate) options.push({ label: 'Duplicate', icon: <LayersIcon size={16} />, disabled: true });
      options.push({ divider: true }, { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', disabled: true });
      return options;
    };
    const middle: GridColumn<LedgerBalanceRow>[] = kind.contact
      ? [
          { name: 'PHONE', selector: (row) => text(row.ledger_phone_no), width: '130px' },
          { name: 'CITY', selector: (row) => text(row.ledger_city), width: '120px' },
        ]
      : [{ name: 'GROUP NAME', selector: (row) => text(row.group_name), width: '150px' }];
    return [
      { name: '#', selector: (_row, i) => i + 1, width: '60px' },
      { name: kind.nameTitle, selector: (row) => text(row.ledger_name), grow: 1 },
      ...middle,
      { name: 'BALANCE', selector: (row) => ledgerBalanceText(row.balance), width: '120px', right: true },
      {
        name: 'ACTION',
        actions: true,
        width: '60px',
        center: true,
        cell: (row) => <ActionMenu trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />} options={menu(row)} />,
      },
    ];
  }, [kind, navigate]);
  return <DataGrid columns={columns} rows={rows} />;
}
