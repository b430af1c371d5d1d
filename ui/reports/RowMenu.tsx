// The menu of a report row, opened from the small button in its ACTION column.
import { MoreVerticalIcon } from '../frame/icons';
import { ActionMenu, IconButton, type MenuOption } from '../frame/kit';

export function RowMenu({ options }: { options: MenuOption[] }) {
  return (
    <ActionMenu
      className="pw-report-menu"
      trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />}
      options={options}
    />
  );
}
