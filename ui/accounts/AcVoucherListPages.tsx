// The four account-voucher lists: payments, receipts, cash-bank transfers
// and journals, each over its voucher group.
import { ArrowDownLeftIcon, ArrowUpRightIcon, ActivityIcon } from '../frame/icons';
import { AcVoucherGroup } from '../vouchers/voucherTypes';
import { AcVoucherBook } from './AcVoucherBook';
import { AcVoucherTypeCodes } from './acVoucherTypes';
import { HeaderColours } from './colours';

export function PaymentListPage() {
  return (
    <AcVoucherBook
      page="PaymentListPage"
      group={AcVoucherGroup.PAYMENT}
      typeCode={AcVoucherTypeCodes.PAYMENT}
      icon={ArrowUpRightIcon}
      iconBg={HeaderColours.emerald}
      title="Payments"
      drTitle="PAID TO"
      crTitle="PAID BY"
    />
  );
}

export function ReceiptListPage() {
  return (
    <AcVoucherBook
      page="ReceiptListPage"
      group={AcVoucherGroup.RECEIPT}
      typeCode={AcVoucherTypeCodes.RECEIPT}
      icon={ArrowDownLeftIcon}
      iconBg={HeaderColours.blue}
      title="Receipts"
      drTitle="RECEIVED BY"
      crTitle="RECEIVED FROM"
      crFirst
    />
  );
}

export function ContraListPage() {
  return (
    <AcVoucherBook
      page="ContraListPage"
      group={AcVoucherGroup.CONTRA}
      typeCode={AcVoucherTypeCodes.CONTRA}
      icon={ArrowUpRightIcon}
      iconBg={HeaderColours.emerald}
      title="Bank and Cash Transfer"
      drTitle="PAID TO"
      crTitle="PAID BY"
    />
  );
}

export function JournalListPage() {
  return (
    <AcVoucherBook
      page="JournalListPage"
      group={AcVoucherGroup.JOURNAL}
      typeCode={AcVoucherTypeCodes.JOURNAL}
      icon={ActivityIcon}
      iconBg={HeaderColours.emerald}
      title="Accounting Journals"
      drTitle="DEBITED TO"
      crTitle="CREDITED BY"
    />
  );
}
