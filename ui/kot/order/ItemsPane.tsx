// The search field and the item tiles; choosing a tile adds it to the order.
import { formatAmount } from '../../db/formats';
import { SearchIcon } from '../../frame/icons';
import { TextField } from '../../frame/kit';
import { text } from '../records';
import { tileVariant, type MenuRow } from './kotLines';

export interface ItemsPaneProps {
  tiles: MenuRow[];
  search: string;
  onSearchText: (value: string) => void;
  onSearchKey: (key: string) => void;
  onAdd: (row: MenuRow) => void;
}

export function ItemsPane({ tiles, search, onSearchText, onSearchKey, onAdd }: ItemsPaneProps) {
  return (
    <section className="pw-order-items" aria-label="Items">
      <TextField
        fullWidth
        name="item-search"
        placeholder="Search items by name or code..."
        aria-label="Search items"
        value={search}
        endAdornment={<SearchIcon size={16} />}
        onChange={(e) => onSearchText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') e.preventDefault();
          onSearchKey(e.key);
        }}
      />
      {tiles.length === 0 ? (
        <div className="pw-order-note">No items found in this category</div>
      ) : (
        <div className="pw-order-tiles">
          {tiles.map((row) => (
            <button type="button" key={row.id} className="pw-order-tile" data-price={row.id} onClick={() => onAdd(row)}>
              <span className="pw-order-tile-name">{text(row.item_name)}</span>
              <span className="pw-order-tile-variant">{tileVariant(row)}</span>
              <span className="pw-order-tile-price">{`₹${formatAmount(row.price_incl_tax as number)}`}</span>
            </button>
          ))}
        </div>
      )}
    </section>
  );
}
