import type { ReactNode } from 'react';
import { CheckIcon } from '../icons';
import { cx } from '../kit/cx';
import { PopupMenu, type MenuOption } from './PopupMenu';

export interface DropdownMenuProps {
  trigger: ReactNode;
  options?: MenuOption[];
  align?: 'right' | 'left' | string;
  className?: string;
}

/** A pop-up menu of check-box entries; the option's `onClick` changes the page's state. */
export function DropdownMenu({ trigger, options = [], align = 'right', className }: DropdownMenuProps) {
  return (
    <PopupMenu
      trigger={trigger}
      options={options}
      align={align}
      menuWidth={192}
      panelWidth={192}
      listMaxHeight={288}
      className={className}
      checkItems
      renderOption={(o) => (
        <>
          {/* Drawn like the kit's check box; it shows `checked` and never changes by itself. */}
          <span className={cx('pw-check-box', o.checked && 'pw-on')} aria-hidden="true">
            <CheckIcon size={12} strokeWidth={3} className="pw-check-mark" />
          </span>
          <span className="pw-menu-label">{o.label}</span>
        </>
      )}
    />
  );
}
