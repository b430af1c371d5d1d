// The sidebar's menu: the main menu or one sub-menu in its place. Which one is
// on show survives closing and opening the sidebar; only a reload resets it.
import { useState } from 'react';
import { ChevronLeftIcon, ChevronRightIcon } from '../icons';
import { cx } from '../kit/cx';
import { MenuLink } from './MenuLink';
import { HOME_LINK, OPERATIONS_COUNT, SUB_MENUS, type SubMenu } from './menus';

function SubMenuButton({ menu, onOpen }: { menu: SubMenu; onOpen: () => void }) {
  const Icon = menu.icon;
  return (
    <button type="button" className="pw-nav-sub" onClick={onOpen}>
      <span className="pw-nav-icon">
        <Icon size={18} />
      </span>
      <span className="pw-nav-text">{menu.title}</span>
      <span className="pw-nav-chevron">
        <ChevronRightIcon size={16} />
      </span>
    </button>
  );
}

export function MainMenu() {
  const [shown, setShown] = useState<string | null>(null);
  const menu = SUB_MENUS.find((m) => m.title === shown);

  if (menu) {
    return (
      <nav className="pw-nav" aria-label={menu.title}>
        <button type="button" className="pw-nav-back" onClick={() => setShown(null)}>
          <ChevronLeftIcon size={14} strokeWidth={3} />
          <span>Main Menu</span>
        </button>
        {menu.entries.map((e, i) =>
          e.kind === 'divider' ? <div key={i} className={cx('pw-nav-divider', `pw-nav-divider-${e.style}`)} role="separator" /> : <MenuLink key={e.path} entry={e} />,
        )}
      </nav>
    );
  }

  return (
    <nav className="pw-nav" aria-label="Main Menu">
      <div className="pw-nav-heading">Operations</div>
      <MenuLink entry={HOME_LINK} />
      {SUB_MENUS.slice(0, OPERATIONS_COUNT).map((m) => (
        <SubMenuButton key={m.title} menu={m} onOpen={() => setShown(m.title)} />
      ))}
      <div className="pw-nav-heading pw-nav-heading-spaced">Configuration</div>
      {SUB_MENUS.slice(OPERATIONS_COUNT).map((m) => (
        <SubMenuButton key={m.title} menu={m} onOpen={() => setShown(m.title)} />
      ))}
    </nav>
  );
}
