// The four account-voucher lists: payments, receipts, cash-bank transfers
// and journals, each the voucher book over its voucher group and type.
import { ArrowDownLeftIcon, ArrowUpRightIcon, ActivityIcon } from '../frame/icons';
import { AcVoucherGroup } from './voucherTypes';
import { AcVoucherBook, type AcVoucherBookProps } from './AcVoucherBook';
import { AcVoucherTypeCodes } from './acVoucherTypes';
import { HeaderColours } from './colours';

type VoucherKind = keyof typeof AcVoucherTypeCodes;
type BookLook = Omit<AcVoucherBookProps, 'page' | 'group' | 'typeCode'>;

function bookPage(page: string, kind: VoucherKind, look: BookLook) {
  const Page = () => <AcVoucherBook page={page} group={AcVoucherGroup[kind]} typeCode={AcVoucherTypeCodes[kind]} {...look} />;
  Page.displayName = page;
  return Page;
}

const PAID_SIDES = { drTitle: 'PAID TO', crTitle: 'PAID BY' };

export const PaymentListPage = bookPage('PaymentListPage', 'PAYMENT', { icon: ArrowUpRightIcon, iconBg: HeaderColours.emerald, title: 'Payments', ...PAID_SIDES });

export const ReceiptListPage = bookPage('ReceiptListPage', 'RECEIPT', {
  icon: ArrowDownLeftIcon,
  iconBg: HeaderColours.blue,
  title: 'Receipts',
  drTitle: 'RECEIVED BY',
  crTitle: 'RECEIVED FROM',
  crFirst: true,
});

export const ContraListPage = bookPage('ContraListPage', 'CONTRA', { icon: ArrowUpRightIcon, iconBg: HeaderColours.emerald, title: 'Bank and Cash Transfer', ...PAID_SIDES });

export const JournalListPage = bookPage('JournalListPage', 'JOURNAL', {
  icon: ActivityIcon,
  iconBg: HeaderColours.emerald,
  title: 'Accounting Journals',
  drTitle: 'DEBITED TO',
  crTitle: 'CREDITED BY',
});
