// The waiters' master list, by name, with a search over name, code and phone.
import { useEffect, useMemo, useState } from 'react';
import { EditIcon, UsersIcon } from '../../frame/icons';
import { Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { num, text, type WaiterRecord } from '../records';
import { searchRows } from '../../frame/grid/rowSearch';
import { listWaiters } from '../waiters';
import { PhoneIcon } from './PhoneIcon';
import './kot.css';

export const WAITER_SEARCH_FIELDS = ['waiter_name', 'waiter_code', 'contact_no'] as const;

export function WaiterListPage() {
  const navigate = useNavigate();
  const [rows, setRows] = useState<WaiterRecord[]>([]);
  const [search, setSearch] = useState('');

  useEffect(() => {
    let live = true;
    void listWaiters().then((found) => live && setRows(found ?? []));
    return () => {
      live = false;
    };
  }, []);

  const shown = useMemo(() => searchRows(rows, WAITER_SEARCH_FIELDS, search), [rows, search]);
  const columns = useMemo<GridColumn<WaiterRecord>[]>(
    () => [
      { name: '#', width: '56px', selector: (_row, i) => i + 1 },
      { name: 'WAITER NAME', grow: 2, cell: (row) => <span className="pw-kot-upper">{text(row.waiter_name)}</span> },
      { name: 'CODE', grow: 1, cell: (row) => text(row.waiter_code) || '-' },
      {
        name: 'CONTACT NO',
        grow: 1,
        cell: (row) => (
          <span className="pw-kot-phone">
            <PhoneIcon /> {text(row.contact_no) || '-'}
          </span>
        ),
      },
      {
        name: 'STATUS',
        grow: 1,
        cell: (row) =>
          num(row.status) === 1 ? <span className="pw-kot-badge pw-kot-badge-green">ACTIVE</span> : <span className="pw-kot-badge pw-kot-badge-grey">INACTIVE</span>,
      },
      {
        name: 'ACTION',
        actions: true,
        width: '90px',
        center: true,
        cell: (row) => (
          <IconButton icon={EditIcon} size="sm" aria-label="Edit waiter" title="Edit waiter" onClick={() => navigate(`/waiters/${encodeURIComponent(row.id)}/save`)} />
        ),
      },
    ],
    [navigate],
  );

  return (
    <div className="pw-kot-page" data-page="WaiterListPage">
      <PageHeader icon={UsersIcon} breadcrumb="Operations / Masters" title="Waiters Master" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Name, Code or Phone...">
        <Button onClick={() => navigate('/waiters/n/save')}>ADD NEW WAITER</Button>
      </SearchToolbar>
      <div className="pw-kot-body">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL STAFF" value={shown.length} />
        <StatItem label="ACTIVE NOW" value={shown.filter((w) => num(w.status) === 1).length} color="emerald" />
      </FooterBar>
    </div>
  );
}
