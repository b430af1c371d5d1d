// Finds price rows by name, code or short name among the live rows loaded
// when the picker first shows, filtered by item kind. Only the "+" picks:
// the page gets a copy of the row and the search empties.
import { useEffect, useMemo, useState } from 'react';
import { text } from '../../db/values';
import { PlusIcon, SearchIcon } from '../../frame/icons';
import { Checkbox, DataGrid, IconButton, TextField, type GridColumn } from '../../frame/kit';
import { listPriceRows } from '../../inventory/items';
import type { PriceRow } from '../../inventory/records';
import { formatQty } from '../../inventory/units';
import { num } from '../records';
import { pickerHits, rowCostText, STARTING_KINDS, type PickerKinds } from './stockPicker';

export interface StockItemPickerProps {
  onPick: (row: PriceRow) => void;
  placeholder?: string;
  disabled?: boolean;
}

export function StockItemPicker({ onPick, placeholder = 'Search items (name / code)...', disabled = false }: StockItemPickerProps) {
  const [rows, setRows] = useState<PriceRow[]>([]);
  const [search, setSearch] = useState('');
  const [kinds, setKinds] = useState<PickerKinds>(STARTING_KINDS);

  useEffect(() => {
    let live = true;
    void listPriceRows().then((found) => live && setRows(found));
    return () => {
      live = false;
    };
  }, []);

  const hits = useMemo(() => pickerHits(rows, search, kinds), [rows, search, kinds]);

  const pick = (row: PriceRow) => {
    setSearch('');
    onPick({ ...row });
  };

  const columns: GridColumn<PriceRow>[] = [
    { name: 'ITEM NAME', grow: 3, selector: (row) => text(row.item_name) },
    { name: 'TYPE', width: '110px', selector: (row) => text(row.item_type_name) },
    { name: 'STOCK', width: '110px', right: true, selector: (row) => formatQty(num(row.closing_stock), text(row.unit), num(row.unit_decimal)) },
    { name: 'COST', width: '90px', right: true, selector: rowCostText },
    {
      name: 'ADD',
      actions: true,
      width: '56px',
      center: true,
      cell: (row) => <IconButton icon={PlusIcon} size="sm" color="emerald" aria-label="Add item" title="Add item" onClick={() => pick(row)} />,
    },
  ];

  return (
    <div className="pw-vch-picker" data-part="StockItemPicker">
      <div className="pw-stk-picker-bar">
        <TextField
          name="item-search"
          placeholder={placeholder}
          value={search}
          disabled={disabled}
          onChange={(e) => setSearch(e.target.value)}
          endAdornment={<SearchIcon size={16} />}
          fullWidth
        />
        <Checkbox label="Menu Item" name="kind-menu" checked={kinds.menuItem} onChange={(e) => setKinds({ ...kinds, menuItem: e.target.checked })} />
        <Checkbox label="Raw Material" name="kind-raw" checked={kinds.rawMaterial} onChange={(e) => setKinds({ ...kinds, rawMaterial: e.target.checked })} />
      </div>
      {hits.length > 0 && <DataGrid className="pw-vch-picker-grid" columns={columns} rows={hits} />}
    </div>
  );
}
