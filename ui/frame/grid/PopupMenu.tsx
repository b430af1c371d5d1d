// The shared machinery of ActionMenu and DropdownMenu: an inline trigger and a
// panel drawn above everything at a computed place, closed by choosing, by a
// press outside, or by Escape.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type MouseEvent, type ReactNode } from 'react';
import { createPortal, flushSync } from 'react-dom';
import { cx } from '../kit/cx';
import { placeMenu, type Placement } from './menuPlacement';

export interface MenuOption {
  label?: ReactNode;
  icon?: ReactNode;
  onClick?: () => void;
  color?: string;
  disabled?: boolean;
  divider?: boolean;
  checked?: boolean;
}

interface PopupMenuProps {
  trigger: ReactNode;
  options: MenuOption[];
  align: string;
  menuWidth: number;
  panelWidth: number;
  listMaxHeight: number | null;
  renderOption: (option: MenuOption) => ReactNode;
  checkItems?: boolean;
  className?: string;
}

export function PopupMenu({ trigger, options, align, menuWidth, panelWidth, listMaxHeight, renderOption, checkItems = false, className }: PopupMenuProps) {
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<Placement>({ left: 8, top: 8 });
  const triggerRef = useRef<HTMLSpanElement>(null);
  const panelRef = useRef<HTMLDivElement>(null);

  const compute = useCallback(() => {
    const el = triggerRef.current;
    if (!el) return;
    const r = el.getBoundingClientRect();
    setPlace(placeMenu(r, options.length, menuWidth, align, { width: window.innerWidth, height: window.innerHeight }));
  }, [options.length, menuWidth, align]);

  const onTrigger = (e: MouseEvent) => {
    e.stopPropagation();
    if (!open) compute();
    setOpen(!open);
  };

  useLayoutEffect(() => {
    if (open) compute();
  }, [open, compute]);

  useEffect(() => {
    if (!open) return;
    const onDown = (e: Event) => {
      const t = e.target as Node | null;
      if (t && (triggerRef.current?.contains(t) || panelRef.current?.contains(t))) return;
      setOpen(false);
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') setOpen(false);
    };
    const onMove = () => compute();
    document.addEventListener('mousedown', onDown);
    window.addEventListener('keydown', onKey);
    window.addEventListener('resize', onMove);
    window.addEventListener('scroll', onMove, true);
    return () => {
      document.removeEventListener('mousedown', onDown);
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('resize', onMove);
      window.removeEventListener('scroll', onMove, true);
    };
  }, [open, compute]);

  const choose = (e: MouseEvent, option: MenuOption) => {
    e.stopPropagation();
    if (option.disabled) return;
    // The menu is gone before the choice runs (it may open a dialog or leave the page).
    flushSync(() => setOpen(false));
    option.onClick?.();
  };

  const panelStyle: CSSProperties = { left: place.left, top: place.top, width: panelWidth };
  const listStyle: CSSProperties = listMaxHeight == null ? {} : { maxHeight: listMaxHeight, overflowY: 'auto' };

  return (
    <>
      <span ref={triggerRef} className={cx('pw-menu-trigger', className)} onClick={onTrigger}>
        {trigger}
      </span>
      {open &&
        createPortal(
          <div ref={panelRef} className="pw-menu-panel" style={panelStyle} onClick={(e) => e.stopPropagation()}>
            <div role="menu" className="pw-menu-list" style={listStyle}>
              {options.map((o, i) =>
                o.divider ? (
                  <div key={i} className="pw-menu-divider" role="separator" />
                ) : (
                  <button
                    key={i}
                    type="button"
                    role={checkItems ? 'menuitemcheckbox' : 'menuitem'}
                    aria-checked={checkItems ? Boolean(o.checked) : undefined}
                    disabled={o.disabled}
                    className={cx('pw-menu-item', o.color === 'danger' && 'pw-danger', o.disabled && 'pw-disabled')}
                    onClick={(e) => choose(e, o)}
                  >
                    {renderOption(o)}
                  </button>
                ),
              )}
            </div>
          </div>,
          document.body,
        )}
    </>
  );
}
