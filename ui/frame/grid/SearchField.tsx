import { CloseIcon, SearchIcon } from '../icons';
import { cx } from '../kit/cx';

export interface SearchFieldProps {
  search: string;
  setSearch: (text: string) => void;
  placeholder: string;
  maxWidth: number;
}

/** The toolbars' search field: every keystroke hands over the whole text. */
export function SearchField({ search, setSearch, placeholder, maxWidth }: SearchFieldProps) {
  return (
    <div className="pw-search" style={{ maxWidth }}>
      <SearchIcon size={13} className="pw-search-icon" />
      <input
        type="text"
        className={cx('pw-input', 'pw-search-input', search !== '' && 'pw-has-end')}
        value={search}
        placeholder={placeholder}
        autoComplete="off"
        aria-label={placeholder}
        onChange={(e) => setSearch(e.target.value)}
      />
      {search !== '' && (
        <button type="button" className="pw-search-clear" aria-label="Clear search" title="Clear search" onClick={() => setSearch('')}>
          <CloseIcon size={12} />
        </button>
      )}
    </div>
  );
}
