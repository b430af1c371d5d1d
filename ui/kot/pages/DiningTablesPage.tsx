// The dining-table master's list: live tables on opening, or all or only the
// de-activated ones; the take-away counter's hidden table never shows.
import { useEffect, useMemo, useState } from 'react';
import { ArmchairIcon, EditIcon } from '../../frame/icons';
import { Button, DataGrid, FooterBar, IconButton, PageHeader, SearchToolbar, StatItem, type GridColumn } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { TableStatus, tableStatusName } from '../codes';
import { num, text, type TableRecord } from '../records';
import { searchRows } from '../../frame/grid/rowSearch';
import { listActiveTables, listAllTables, listInactiveTables } from '../tables';
import './kot.css';

export type TableListMode = 'active' | 'all' | 'inactive';

const LOADERS: Record<TableListMode, () => Promise<TableRecord[]>> = {
  active: listActiveTables,
  all: listAllTables,
  inactive: listInactiveTables,
};

/** Pressing the button of the mode already shown goes back to the live tables. */
export function nextMode(current: TableListMode, pressed: Exclude<TableListMode, 'active'>): TableListMode {
  return current === pressed ? 'active' : pressed;
}

function StatusBadge({ status }: { status: unknown }) {
  const tone = num(status) === TableStatus.OCCUPIED ? 'amber' : 'green';
  return <span className={`pw-kot-badge pw-kot-badge-${tone}`}>{tableStatusName(status)}</span>;
}

export function DiningTablesPage() {
  const navigate = useNavigate();
  const [mode, setMode] = useState<TableListMode>('active');
  const [rows, setRows] = useState<TableRecord[]>([]);
  const [search, setSearch] = useState('');

  useEffect(() => {
    let live = true;
    void LOADERS[mode]().then((found) => live && setRows(found));
    return () => {
      live = false;
    };
  }, [mode]);

  const shown = useMemo(() => searchRows(rows, ['table_name', 'table_type'], search), [rows, search]);
  const columns = useMemo<GridColumn<TableRecord>[]>(
    () => [
      { name: '#', width: '56px', selector: (_row, i) => i + 1 },
      { name: 'TABLE NAME', grow: 2, cell: (row) => <span className="pw-kot-upper">{text(row.table_name)}</span> },
      { name: 'TYPE/CATEGORY', grow: 2, cell: (row) => <span className="pw-kot-upper">{text(row.table_type)}</span> },
      { name: 'STATUS', grow: 1, cell: (row) => <StatusBadge status={row.status} /> },
      {
        name: 'ACTION',
        actions: true,
        width: '90px',
        center: true,
        cell: (row) => (
          <IconButton icon={EditIcon} size="sm" aria-label="Edit table" title="Edit table" onClick={() => navigate(`/rtbl/${encodeURIComponent(row.id)}/save`)} />
        ),
      },
    ],
    [navigate],
  );

  return (
    <div className="pw-kot-page" data-page="DiningTablesPage" data-mode={mode}>
      <PageHeader icon={ArmchairIcon} breadcrumb="Operations / Masters" title="Dining Tables Master" />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder="Search by Name or Type...">
        <Button onClick={() => navigate('/rtbl/n/save')}>NEW TABLE</Button>
        <Button variant={mode === 'all' ? 'primary' : 'outline'} onClick={() => setMode((m) => nextMode(m, 'all'))}>
          VIEW ALL
        </Button>
        <Button variant={mode === 'inactive' ? 'primary' : 'outline'} onClick={() => setMode((m) => nextMode(m, 'inactive'))}>
          VIEW DE-ACTIVATED
        </Button>
      </SearchToolbar>
      <div className="pw-kot-body">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        <StatItem label="TOTAL TABLES" value={shown.length} />
        <StatItem label="OCCUPIED" value={shown.filter((t) => num(t.status) === TableStatus.OCCUPIED).length} color="amber" />
        <StatItem label="VACANT" value={shown.filter((t) => num(t.status) === TableStatus.EMPTY).length} color="emerald" />
      </FooterBar>
    </div>
  );
}
