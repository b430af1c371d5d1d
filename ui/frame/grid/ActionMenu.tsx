import type { ReactNode } from 'react';
import { PopupMenu, type MenuOption } from './PopupMenu';

export type { MenuOption } from './PopupMenu';

export interface ActionMenuProps {
  trigger: ReactNode;
  options?: MenuOption[];
  align?: 'right' | 'left' | string;
  /** The width used to place the menu. */
  menuWidth?: number;
  /** The drawn width of the panel. */
  panelWidth?: number;
  /** The height limit of the list (scrolls beyond); null for none. */
  listMaxHeight?: number | null;
  className?: string;
}

/** A pop-up menu of actions; each option shows its icon and label. */
export function ActionMenu({ trigger, options = [], align = 'right', menuWidth = 192, panelWidth = 192, listMaxHeight = 288, className }: ActionMenuProps) {
  return (
    <PopupMenu
      trigger={trigger}
      options={options}
      align={align}
      menuWidth={menuWidth}
      panelWidth={panelWidth}
      listMaxHeight={listMaxHeight}
      className={className}
      renderOption={(o) => (
        <>
          <span className="pw-menu-icon">{o.icon}</span>
          <span className="pw-menu-label">{o.label}</span>
        </>
      )}
    />
  );
}
