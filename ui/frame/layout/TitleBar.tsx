// The window's own title bar, drawn while a user is signed in. The whole bar
// is the window's drag region; the shell leaves presses on its buttons alone.
import { Link, useLocation, useNavigate } from 'react-router';
import { closeWindow, minimizeWindow, toggleMaximizeWindow } from '../../platform/window';
import { ActionMenu } from '../grid/ActionMenu';
import { CloseIcon, GearIcon, HomeIcon, MenuIcon, MinusIcon, SquareIcon } from '../icons';
import { openDrawer, useAppDispatch, useAppSelector } from '../store';
import { SETTINGS_MENU } from './menus';

// A failed window command leaves the window as it was; nothing to report.
function quietly(work: () => Promise<unknown>): void {
  work().catch(() => undefined);
}

export function TitleBar() {
  const dispatch = useAppDispatch();
  const isDrawerOpen = useAppSelector((s) => s.appui.isDrawerOpen);
  const companyName = useAppSelector((s) => s.softuser.user.companyName);
  const navigate = useNavigate();
  const { pathname } = useLocation();

  const options = SETTINGS_MENU.flatMap((e) => {
    const Icon = e.icon;
    const item = { label: e.text, icon: <Icon size={16} />, color: e.danger ? 'danger' : undefined, onClick: () => void navigate(e.path) };
    return e.dividerBefore ? [{ divider: true }, item] : [item];
  });

  return (
    <header className="pw-titlebar" data-drag-region>
      <button type="button" className="pw-tb-btn" aria-label="Menu" title="Menu" onClick={() => dispatch(openDrawer(!isDrawerOpen))}>
        <MenuIcon size={18} />
      </button>
      <div className="pw-tb-company" title={typeof companyName === 'string' ? companyName : undefined}>
        {typeof companyName === 'string' ? companyName : ''}
      </div>
      <Link to="/" replace={pathname === '/'} className="pw-tb-btn" aria-label="Home" title="Home">
        <HomeIcon size={18} />
      </Link>
      <ActionMenu
        trigger={
          <button type="button" className="pw-tb-btn" aria-label="Settings" title="Settings">
            <GearIcon size={18} />
          </button>
        }
        options={options}
        align="right"
        menuWidth={172}
        panelWidth={200}
        listMaxHeight={null}
      />
      <button type="button" className="pw-tb-btn" aria-label="Minimise" title="Minimise" onClick={() => quietly(minimizeWindow)}>
        <MinusIcon size={18} />
      </button>
      <button type="button" className="pw-tb-btn" aria-label="Maximise" title="Maximise" onClick={() => quietly(toggleMaximizeWindow)}>
        <SquareIcon size={14} />
      </button>
      <button type="button" className="pw-tb-btn pw-tb-close" aria-label="Close" title="Close" onClick={() => quietly(closeWindow)}>
        <CloseIcon size={18} />
      </button>
    </header>
  );
}
