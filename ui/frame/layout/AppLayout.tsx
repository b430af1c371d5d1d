// The window's frame: title bar (signed-in only), the sidebar that pushes the
// content aside, and the content area holding the current page.
import type { ReactNode } from 'react';
import { cx } from '../kit/cx';
import { useAppSelector } from '../store';
import { NavSidebar } from './NavSidebar';
import { TitleBar } from './TitleBar';

export function HeaderSwitch() {
  const id = useAppSelector((s) => s.softuser.user?.id);
  return id ? <TitleBar /> : null;
}

export function AppLayout({ children }: { children: ReactNode }) {
  const open = useAppSelector((s) => s.appui.isDrawerOpen);
  return (
    <div className="pw-app">
      <HeaderSwitch />
      <div className="pw-app-row">
        <div className={cx('pw-sidebar-holder', open && 'pw-open')} aria-hidden={!open}>
          <NavSidebar />
        </div>
        <main className="pw-content">{children}</main>
      </div>
    </div>
  );
}
