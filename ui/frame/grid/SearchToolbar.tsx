import type { CSSProperties, ReactNode } from 'react';
import { cx } from '../kit/cx';
import { SearchField } from './SearchField';

export interface SearchToolbarProps {
  search: string;
  setSearch: (text: string) => void;
  searchPlaceholder?: string;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
}

export function SearchToolbar({ search, setSearch, searchPlaceholder = 'Search...', children, className, style }: SearchToolbarProps) {
  return (
    <div className={cx('pw-toolbar', 'pw-search-toolbar', className)} style={style}>
      <SearchField search={search} setSearch={setSearch} placeholder={searchPlaceholder} maxWidth={320} />
      <span className="pw-toolbar-space" />
      <div className="pw-toolbar-actions">{children}</div>
    </div>
  );
}
