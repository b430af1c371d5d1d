// The frame the four account-voucher lists share: the group's vouchers over
// the report period, a search over both ledgers and the number, a link to
// each voucher's form, " ADD", and the count and total of the rows shown. A
// read that fails shows its message in place of the rows and the totals.
import { useEffect, useMemo, useState } from 'react';
import { REPORT_UNREADABLE } from '../db/errorText';
import { formatAmount, formatDate } from '../db/formats';
import { ExternalLinkIcon, PlusIcon, type IconComponent } from '../frame/icons';
import { Alert, AmountChip, Button, DataGrid, FooterBar, PageHeader, PeriodToolbar, StatItem, type GridColumn } from '../frame/kit';
import { Link, useNavigate } from '../frame/navigation';
import { setPeriod, useAppDispatch, useAppSelector } from '../frame/store';
import { searchRows } from '../kot/search';
import { listAcVouchers } from './acVouchers';
import { num, text, type AcVoucherRecord } from './records';
import './accounts.css';

export interface AcVoucherBookProps {
  page: string;
  group: number;
  typeCode: number;
  icon: IconComponent;
  iconBg: string;
  title: string;
  drTitle: string;
  crTitle: string;
  /** Receipts show the ledger received from (Cr) before the one received by (Dr). */
  crFirst?: boolean;
}

export const AC_VOUCHER_SEARCH_FIELDS = ['dr_ledger_name', 'cr_ledger_name', 'vch_no'] as const;

export function AcVoucherBook({ page, group, typeCode, icon, iconBg, title, drTitle, crTitle, crFirst = false }: AcVoucherBookProps) {
  const navigate = useNavigate();
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [rows, setRows] = useState<AcVoucherRecord[]>([]);
  const [search, setSearch] = useState('');
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    let live = true;
    listAcVouchers(group, period).then(
      (found) => {
        if (!live) return;
        setRows(found);
        setFailed(false);
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading account vouchers', error });
        if (!live) return;
        setRows([]);
        setFailed(true);
      },
    );
    return () => {
      live = false;
    };
  }, [group, period]);

  const shown = useMemo(() => searchRows(rows, AC_VOUCHER_SEARCH_FIELDS, search), [rows, search]);
  const total = useMemo(() => shown.reduce((sum, row) => sum + num(row.amount), 0), [shown]);

  const columns = useMemo<GridColumn<AcVoucherRecord>[]>(() => {
    const dr: GridColumn<AcVoucherRecord> = { name: drTitle, selector: (row) => text(row.dr_ledger_name), grow: 1 };
    const cr: GridColumn<AcVoucherRecord> = { name: crTitle, selector: (row) => text(row.cr_ledger_name), grow: 1 };
    return [
      { name: '#', selector: (_row, i) => i + 1, width: '50px' },
      { name: 'DATE', selector: (row) => formatDate(row.long_date), width: '100px' },
      { name: 'VCH NO.', selector: (row) => text(row.vch_no), width: '100px' },
      ...(crFirst ? [cr, dr] : [dr, cr]),
      { name: 'NOTE', selector: (row) => text(row.note), grow: 1 },
      { name: 'AMOUNT', selector: (row) => formatAmount(row.amount), width: '120px', right: true },
      {
        name: 'VIEW',
        actions: true,
        width: '60px',
        center: true,
        cell: (row) => (
          <Link className="pw-ac-view" to={`/acvch/${encodeURIComponent(text(row.id))}/${num(row.vch_type) || typeCode}/save`} aria-label="View voucher" title="View voucher">
            <ExternalLinkIcon size={16} />
          </Link>
        ),
      },
    ];
  }, [drTitle, crTitle, crFirst, typeCode]);

  return (
    <div className="pw-ac-page" data-page={page}>
      <PageHeader icon={icon} iconBg={iconBg} breadcrumb="Accounts" title={title} />
      <PeriodToolbar period={period} setPeriod={(p) => dispatch(setPeriod(p))} search={search} setSearch={setSearch}>
        <Button variant="primary" onClick={() => void navigate(`/acvch/n/${typeCode}/save`)}>
          <PlusIcon size={16} /> ADD
        </Button>
      </PeriodToolbar>
      {failed && <Alert variant="error" className="pw-ac-failure" message={REPORT_UNREADABLE} />}
      <div className="pw-ac-grid">
        <DataGrid columns={columns} rows={shown} />
      </div>
      <FooterBar>
        {!failed && (
          <>
            <StatItem label="Entries" value={shown.length} />
            <span className="pw-ac-space" />
            <AmountChip label="Total" value={formatAmount(total)} />
          </>
        )}
      </FooterBar>
    </div>
  );
}
