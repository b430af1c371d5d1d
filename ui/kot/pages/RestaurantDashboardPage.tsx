// The home dashboard: one card per live dining table, filtered by type, the
// take-away counter, and the counters of pending and today's tickets.
import { useCallback, useEffect, useRef, useState } from 'react';
import { LayoutDashboardIcon } from '../../frame/icons';
import { AmountChip, Button, FooterBar, PageHeader, StatItem } from '../../frame/kit';
import { useNavigate } from '../../frame/navigation';
import { useAppSelector } from '../../frame/store';
import { formatAmount } from '../../db/formats';
import { KotTypes, takeAwayTableId } from '../codes';
import { NO_STATS, dashboardStats, tableTypes, type DashboardStats } from '../dashboard';
import { text, type TableRecord } from '../records';
import { clearTable, listActiveTables } from '../tables';
import { TableCard } from './TableCard';
import './kot.css';

const ALL = 'ALL';

export function RestaurantDashboard() {
  const navigate = useNavigate();
  const companyId = useAppSelector((s) => text(s.softuser.user.companyId));
  const [tables, setTables] = useState<TableRecord[]>([]);
  const [types, setTypes] = useState<string[]>([]);
  const [chosen, setChosen] = useState(ALL);
  const [stats, setStats] = useState<DashboardStats>(NO_STATS);
  // The rows as last replaced, so that CLEARs pressed on several cards in
  // quick succession each keep the others' results.
  const latest = useRef<TableRecord[]>([]);
  const showTables = useCallback((rows: TableRecord[]) => {
    latest.current = rows;
    setTables(rows);
  }, []);

  const load = useCallback(async () => {
    const rows = await listActiveTables();
    showTables(rows);
    setTypes(tableTypes(rows));
    setChosen(ALL);
    const counted = await dashboardStats(rows);
    if (latest.current === rows) setStats(counted);
  }, [showTables]);

  useEffect(() => {
    load().catch((error: unknown) => console.error({ err: 'Error in loading the dashboard', error }));
  }, [load]);

  const shown = chosen === ALL ? tables : tables.filter((t) => t.table_type === chosen);

  async function clear(table: TableRecord) {
    const record = { ...table };
    await clearTable(record);
    const next = latest.current.map((t) => (t.id === record.id ? record : t));
    showTables(next);
    // The counters keep covering every live table, as when the page opened;
    // counters of a list replaced meanwhile are not shown.
    const counted = await dashboardStats(next);
    if (latest.current === next) setStats(counted);
  }

  const open = (path: string) => void navigate(path);

  return (
    <div className="pw-kot-page" data-page="RestaurantDashboardPage" data-type={chosen}>
      <PageHeader icon={LayoutDashboardIcon} breadcrumb="Floor Management" title="Restaurant Dashboard" closable={false} className="pw-kot-dash-header">
        <div className="pw-kot-header-actions">
          <Button variant={chosen === ALL ? 'primary' : 'outline'} onClick={() => void load()}>
            VIEW TABLES
          </Button>
          {types.map((type) => (
            <Button key={type} variant={chosen === type ? 'primary' : 'outline'} data-type-button={type} onClick={() => setChosen(type)}>
              {type}
            </Button>
          ))}
          <span className="pw-kot-separator" aria-hidden="true" />
          <Button variant="secondary" onClick={() => open(`/kot/${encodeURIComponent(takeAwayTableId(companyId))}/${KotTypes.TAKE_AWAY}/save`)}>
            TAKE AWAY
          </Button>
          <Button variant="secondary" onClick={() => open('/vch/s/datewise')}>
            INVOICES
          </Button>
        </div>
      </PageHeader>
      <div className="pw-kot-cards">
        {shown.length === 0 ? (
          <div className="pw-kot-empty">No tables found...</div>
        ) : (
          <div className="pw-kot-card-grid">
            {shown.map((table) => (
              <TableCard key={table.id} table={table} onOpen={open} onClear={(t) => void clear(t)} />
            ))}
          </div>
        )}
      </div>
      <FooterBar>
        <StatItem label="Occupied Table" value={stats.occupied_table} color="amber" />
        <StatItem label="Empty Table" value={stats.empty_table} color="emerald" />
        <StatItem label="Today's KOT" value={stats.today_kot_all} />
        <StatItem label="Pending KOT" value={stats.pending_kot_count} color="red" />
        <span className="pw-kot-footer-space" />
        <AmountChip label="Pending Amount" value={formatAmount(stats.pending_kot_value)} />
      </FooterBar>
    </div>
  );
}

export function RestaurantDashboardPage() {
  return <RestaurantDashboard />;
}
