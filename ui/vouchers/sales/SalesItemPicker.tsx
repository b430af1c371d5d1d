// Finds menu items by name, code or short name and hands the picked row to
// the page. Only the answer to the latest text is shown.
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { PlusIcon, SearchIcon } from '../../frame/icons';
import { DataGrid, IconButton, TextField, type GridColumn } from '../../frame/kit';
import { searchItems } from '../../inventory/items';
import type { PriceRow } from '../../inventory/records';
import { usePickerSearch } from '../../inventory/usePickerSearch';

export interface SalesItemPickerProps {
  onPick: (row: PriceRow) => void;
  /** A voucher that cannot be changed takes no new lines. */
  disabled?: boolean;
}

export function SalesItemPicker({ onPick, disabled = false }: SalesItemPickerProps) {
  const { typed, results, change, clear } = usePickerSearch(searchItems);

  const pick = (row: PriceRow) => {
    clear();
    onPick({ ...row });
  };

  const pickable = (row: PriceRow, shown: string) => (
    <span className="pw-vch-pick" onClick={() => pick(row)}>
      {shown}
    </span>
  );
  const columns: GridColumn<PriceRow>[] = [
    { name: 'ITEM NAME', grow: 3, cell: (row) => pickable(row, text(row.item_name)) },
    { name: 'PRICE', width: '100px', right: true, cell: (row) => pickable(row, formatAmount(row.price_incl_tax)) },
    { name: 'MRP', width: '100px', right: true, cell: (row) => pickable(row, formatAmount(row.mrp)) },
    {
      name: 'ADD',
      actions: true,
      width: '60px',
      center: true,
      cell: (row) => <IconButton icon={PlusIcon} size="sm" color="emerald" aria-label="Add item" title="Add item" onClick={() => pick(row)} />,
    },
  ];

  return (
    <div className="pw-vch-picker" data-part="SalesItemPicker">
      <TextField
        name="item-search"
        placeholder="Search for items..."
        value={typed}
        disabled={disabled}
        onChange={(e) => void change(e.target.value)}
        endAdornment={<SearchIcon size={16} />}
        fullWidth
      />
      {results.length > 0 && !disabled && <DataGrid className="pw-vch-picker-grid" columns={columns} rows={results} />}
    </div>
  );
}
