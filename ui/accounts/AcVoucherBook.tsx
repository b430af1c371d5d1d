// The frame the four account-voucher lists share: the group's vouchers over
// the report period, a search over both ledgers and the number, a link to
// each voucher's form, " ADD", and the count and total of the rows shown.
// The list is read a window at a time; the count and total are the whole
// list's (after the search), from one aggregate read. A list that could not
// be read says so.
import { useMemo, useState } from 'react';
import { REPORT_UNREADABLE } from '../db/errorText';
import { formatAmount, formatDate } from '../db/formats';
import { ExternalLinkIcon, PlusIcon, type IconComponent } from '../frame/icons';
import { useSettledText } from '../frame/grid/useSettledText';
import { useWindowedList } from '../frame/grid/useWindowedList';
import { Alert, AmountChip, Button, DataGrid, FooterBar, PageHeader, PeriodToolbar, StatItem, type GridColumn } from '../frame/kit';
import { Link, useNavigate } from '../frame/navigation';
import { setPeriod, useAppDispatch, useAppSelector } from '../frame/store';
import { acVoucherSource, type AcVoucherListRow } from './acVouchers';
import { num, text } from './records';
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

export function AcVoucherBook({ page, group, typeCode, icon, iconBg, title, drTitle, crTitle, crFirst = false }: AcVoucherBookProps) {
  const navigate = useNavigate();
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [search, setSearch] = useState('');
  const settled = useSettledText(search);
  const source = useMemo(() => acVoucherSource(group, period, settled), [group, period, settled]);
  const list = useWindowedList(source);

  const columns = useMemo<GridColumn<AcVoucherListRow>[]>(() => {
    const dr: GridColumn<AcVoucherListRow> = { name: drTitle, selector: (row) => text(row.dr_ledger_name), grow: 1 };
    const cr: GridColumn<AcVoucherListRow> = { name: crTitle, selector: (row) => text(row.cr_ledger_name), grow: 1 };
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
      {list.failed && <Alert variant="error" className="pw-ac-failure" message={REPORT_UNREADABLE} />}
      <div className="pw-ac-grid">
        <DataGrid columns={columns} rows={list.rows} />
      </div>
      {!list.failed && (
        <FooterBar>
          <StatItem label="Entries" value={list.totals?.entries ?? 0} />
          <span className="pw-ac-space" />
          <AmountChip label="Total" value={formatAmount(list.totals?.amount ?? 0)} />
        </FooterBar>
      )}
    </div>
  );
}
