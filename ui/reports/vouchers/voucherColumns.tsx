// The columns, row menus and footer the voucher histories and one table's
// sales share.
import type { NavigateFunction } from 'react-router';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { ClipboardListIcon, TrashIcon } from '../../frame/icons';
import { AmountChip, StatItem, type GridColumn, type MenuOption } from '../../frame/kit';
import { FooterSpace } from '../../frame/grid/ReportLayout';
import { actionColumn } from '../RowMenu';
import type { VoucherListTotals, VoucherReportRow } from '../voucherReportRows';

type Col = GridColumn<VoucherReportRow>;
/** The columns the histories and the receipts report share. */
type Shared = GridColumn<Pick<VoucherReportRow, 'str_date' | 'vch_no' | 'ledger_name'>>;

export const vchPosition: GridColumn<unknown> = { name: '#', selector: (_row, i) => i + 1, width: '60px' };
export const vchDate: Shared = { name: 'DATE', selector: (row) => text(row.str_date), width: '110px' };
export const vchNo: Shared = { name: 'VCH NO', selector: (row) => text(row.vch_no), width: '120px' };
export const vchLedger: Shared = { name: 'LEDGER/CUSTOMER', selector: (row) => text(row.ledger_name) || '---', grow: 1 };

export function voucherListColumns(menu: (row: VoucherReportRow) => MenuOption[]): Col[] {
  return [
    vchPosition,
    vchDate,
    vchNo,
    { name: 'VCH TYPE', selector: (row) => text(row.vch_type_name), width: '140px' },
    vchLedger,
    { name: 'TOTAL', selector: (row) => formatAmount(num(row.grand_total)), width: '120px', right: true },
    actionColumn(menu),
  ];
}

/**
 * "View Invoice": the voucher page of its type; a production or consumption
 * voucher opens the pair that shares its `pid`.
 */
export function viewVoucher(navigate: NavigateFunction, row: Pick<VoucherReportRow, 'id' | 'vch_type'> & Partial<Pick<VoucherReportRow, 'pid'>>, byPid = false): MenuOption {
  const key = byPid ? row.pid : row.id;
  return { label: 'View Invoice', icon: <ClipboardListIcon size={16} />, onClick: () => void navigate(`/vch/${encodeURIComponent(text(key))}/${num(row.vch_type)}`) };
}

export function deleteVoucherOption(onDelete: (row: VoucherReportRow) => void, row: VoucherReportRow): MenuOption {
  return { label: 'Delete', icon: <TrashIcon size={16} />, color: 'danger', onClick: () => onDelete(row) };
}

export function VoucherListFooter({ totals }: { totals: VoucherListTotals }) {
  return (
    <>
      <StatItem label="TOTAL VCH" value={totals.vouchers} />
      <StatItem label="VCH TYPES" value={totals.types} color="blue" />
      <FooterSpace />
      <AmountChip label="VOUCHER TOTAL" value={formatAmount(totals.amount)} />
    </>
  );
}
