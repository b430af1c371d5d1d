import { Link, useLocation } from 'react-router';
import { cx } from '../kit/cx';
import type { MenuLinkEntry } from './menus';

/** Active only when the current path is exactly its path; a link to the shown path replaces the history entry. */
export function MenuLink({ entry }: { entry: MenuLinkEntry }) {
  const { pathname } = useLocation();
  const active = pathname === entry.path;
  const Icon = entry.icon;
  return (
    <Link to={entry.path} replace={active} className={cx('pw-nav-link', active && 'pw-active')} aria-current={active ? 'page' : undefined}>
      <span className="pw-nav-icon">
        <Icon size={18} />
      </span>
      <span className="pw-nav-text">{entry.text}</span>
      {active && <span className="pw-nav-dot" aria-hidden="true" />}
    </Link>
  );
}
