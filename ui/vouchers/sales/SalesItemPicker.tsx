// Finds menu items by name, code or short name and hands the picked row to
// the page. Only the answer to the latest text is shown.
import { useRef, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { text } from '../../db/values';
import { PlusIcon, SearchIcon } from '../../frame/icons';
import { DataGrid, IconButton, TextField, type GridColumn } from '../../frame/kit';
import { searchItems } from '../../inventory/items';
import type { PriceRow } from '../../inventory/records';

export interface SalesItemPickerProps {
  onPick: (row: PriceRow) => void;
}

export function SalesItemPicker({ onPick }: SalesItemPickerProps) {
  const [search, setSearch] = useState('');
  const [rows, setRows] = useState<PriceRow[]>([]);
  const turn = useRef(0);

  const change = async (typed: string) => {
    setSearch(typed);
    const mine = ++turn.current;
    if (typed === '') return setRows([]);
    const found = await searchItems(typed);
    if (mine === turn.current) setRows(found);
  };

  const pick = (row: PriceRow) => {
    turn.current++;
    setRows([]);
    setSearch('');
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
        value={search}
        onChange={(e) => void change(e.target.value)}
        endAdornment={<SearchIcon size={16} />}
        fullWidth
      />
      {rows.length > 0 && <DataGrid className="pw-vch-picker-grid" columns={columns} rows={rows} />}
    </div>
  );
}
