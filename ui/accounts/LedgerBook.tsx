// The frame the three ledger lists share: header, search over the names,
// " NEW ..." (a new ledger; its group is chosen on the form), the grid and
// the count of rows shown. Rows are read again whenever `load` changes; a
// read that fails (`load` rejects) shows its message in place of the rows
// and the count, never an empty list.
import { useEffect, useMemo, useState } from 'react';
import { PlusIcon, type IconComponent } from '../frame/icons';
import { Alert, Button, FooterBar, PageHeader, SearchToolbar, StatItem } from '../frame/kit';
import { REPORT_UNREADABLE } from '../db/errorText';
import { useNavigate } from '../frame/navigation';
import { searchRows } from '../frame/grid/rowSearch';
import { LedgerGrid, type LedgerGridKind } from './LedgerGrid';
import type { LedgerBalanceRow } from './records';
import './accounts.css';

export interface LedgerBookProps {
  page: string;
  icon: IconComponent;
  iconBg: string;
  breadcrumb: string;
  title: string;
  searchPlaceholder: string;
  newLabel: string;
  totalLabel: string;
  kind: LedgerGridKind;
  load: () => Promise<LedgerBalanceRow[]>;
}

const NAME_ONLY = ['ledger_name'] as const;

export function LedgerBook({ page, icon, iconBg, breadcrumb, title, searchPlaceholder, newLabel, totalLabel, kind, load }: LedgerBookProps) {
  const navigate = useNavigate();
  const [rows, setRows] = useState<LedgerBalanceRow[]>([]);
  const [search, setSearch] = useState('');
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    let live = true;
    load().then(
      (found) => {
        if (!live) return;
        setRows(found);
        setFailed(false);
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading a ledger list', error });
        if (!live) return;
        setRows([]);
        setFailed(true);
      },
    );
    return () => {
      live = false;
    };
  }, [load]);

  const shown = useMemo(() => searchRows(rows, NAME_ONLY, search), [rows, search]);

  return (
    <div className="pw-ac-page" data-page={page}>
      <PageHeader icon={icon} iconBg={iconBg} breadcrumb={breadcrumb} title={title} />
      <SearchToolbar search={search} setSearch={setSearch} searchPlaceholder={searchPlaceholder}>
        <Button variant="primary" onClick={() => void navigate('/lezr/n/save')}>
          <PlusIcon size={16} /> {newLabel}
        </Button>
      </SearchToolbar>
      {failed && <Alert variant="error" className="pw-ac-failure" message={REPORT_UNREADABLE} />}
      <div className="pw-ac-grid">
        <LedgerGrid rows={shown} kind={kind} />
      </div>
      <FooterBar>{!failed && <StatItem label={totalLabel} value={shown.length} />}</FooterBar>
    </div>
  );
}
