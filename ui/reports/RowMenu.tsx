// The menu of a report row, opened from the small button in its ACTION column.
import { MoreVerticalIcon } from '../frame/icons';
import { ActionMenu, IconButton, type GridColumn, type MenuOption } from '../frame/kit';
import './reports.css';

export function RowMenu({ options }: { options: MenuOption[] }) {
  return (
    <ActionMenu
      className="pw-report-menu"
      trigger={<IconButton icon={MoreVerticalIcon} size="sm" variant="ghost" aria-label="Actions" title="Actions" />}
      options={options}
    />
  );
}

/** The ACTION column: the row's menu behind the small button. */
export function actionColumn<Row>(menu: (row: Row) => MenuOption[], width = '60px'): GridColumn<Row> {
  return { name: 'ACTION', width, center: true, actions: true, cell: (row) => <RowMenu options={menu(row)} /> };
}
