// "/lezr/:id/stmtt": one ledger's postings over the report period, opening
// with everything posted before it; the search hides rows but never
// recomputes their balances.
import { useState } from 'react';
import { formatAmount, formatDate } from '../db/formats';
import { BookIcon } from '../frame/icons';
import { Alert, AmountChip, DataGrid, FooterBar, PageHeader, PeriodToolbar, StatItem, type GridColumn } from '../frame/kit';
import { useParams } from '../frame/navigation';
import { setPeriod, useAppDispatch, useAppSelector } from '../frame/store';
import { useSettledText } from '../frame/grid/useSettledText';
import { statementBalanceText } from './balance';
import { HeaderColours } from './colours';
import type { StatementRow } from './records';
import { NO_STATEMENT_TOTALS } from './statement';
import { useLedgerStatement } from './useLedgerStatement';
import './accounts.css';

const amountOrDashes = (paise: number) => (paise === 0 ? '--' : formatAmount(paise));

const COLUMNS: GridColumn<StatementRow>[] = [
  { name: '#', selector: (_row, i) => i + 1, width: '40px' },
  { name: 'DATE', selector: (row) => (row.id === '' ? 'OPENING' : formatDate(row.long_date)), width: '100px' },
  { name: 'PARTICULARS', selector: (row) => row.particulars, grow: 1 },
  { name: 'VCH TYPE', selector: (row) => row.vch_type, width: '140px' },
  { name: 'VCH NO', selector: (row) => row.vch_no, width: '120px' },
  { name: 'DEBIT', selector: (row) => amountOrDashes(row.debit), width: '100px', right: true },
  { name: 'CREDIT', selector: (row) => amountOrDashes(row.credit), width: '100px', right: true },
  { name: 'BALANCE', selector: (row) => statementBalanceText(row.balance, row.crdr), width: '130px', right: true },
];

export function LedgerStatementPage() {
  const { id = '' } = useParams<'id'>();
  const period = useAppSelector((s) => s.app.period);
  const dispatch = useAppDispatch();
  const [search, setSearch] = useState('');
  const { list, failure } = useLedgerStatement(id, period, useSettledText(search));
  const totals = list.totals ?? NO_STATEMENT_TOTALS;

  return (
    <div className="pw-ac-page pw-ac-no-select" data-page="LedgerStatementPage">
      <PageHeader icon={BookIcon} iconBg={HeaderColours.indigo} breadcrumb="Accounting / Ledger" title="Ledger Statement" />
      <PeriodToolbar period={period} setPeriod={(p) => dispatch(setPeriod(p))} search={search} setSearch={setSearch} searchPlaceholder="Search particulars, voucher..." />
      {failure !== '' && <Alert variant="error" message={failure} />}
      <div className="pw-ac-grid">
        <DataGrid columns={COLUMNS} rows={list.rows} />
      </div>
      <FooterBar>
        <StatItem label="TRANSACTIONS" value={totals.transactions} />
        <StatItem label="TOTAL DEBIT" value={formatAmount(totals.debit)} />
        <StatItem label="TOTAL CREDIT" value={formatAmount(totals.credit)} />
        <span className="pw-ac-space" />
        <AmountChip label={`CLOSING BALANCE (${totals.closingCrDr})`} value={formatAmount(Math.abs(totals.closing))} />
      </FooterBar>
    </div>
  );
}
