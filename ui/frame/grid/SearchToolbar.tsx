import type { ReactNode } from 'react';
import { SearchField } from './SearchField';

export interface SearchToolbarProps {
  search: string;
  setSearch: (text: string) => void;
  searchPlaceholder?: string;
  children?: ReactNode;
}

export function SearchToolbar({ search, setSearch, searchPlaceholder = 'Search...', children }: SearchToolbarProps) {
  return (
    <div className="pw-toolbar pw-search-toolbar">
      <SearchField search={search} setSearch={setSearch} placeholder={searchPlaceholder} maxWidth={320} />
      <span className="pw-toolbar-space" />
      <div className="pw-toolbar-actions">{children}</div>
    </div>
  );
}
