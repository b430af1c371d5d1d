import { MainMenu } from './MainMenu';
import { VERSION_LABEL } from './menus';

export function NavSidebar() {
  return (
    <aside className="pw-sidebar">
      <div className="pw-sidebar-menu">
        <MainMenu />
      </div>
      <div className="pw-sidebar-foot">{VERSION_LABEL}</div>
    </aside>
  );
}
