// The four account-voucher forms, each inside its own AcVoucherProvider:
// "/acvch/:id/122|123|127|124/save", a new voucher for the id "n".
import { AcVoucherForm } from './AcVoucherForm';
import { CONTRA_FORM, JOURNAL_FORM, PAYMENT_FORM, RECEIPT_FORM, type AcVoucherFormKind } from './acVoucherForms';
import { AcVoucherProvider } from './AcVoucherProvider';

function formPage(kind: AcVoucherFormKind) {
  const Page = () => (
    <AcVoucherProvider>
      <AcVoucherForm kind={kind} />
    </AcVoucherProvider>
  );
  Page.displayName = kind.page;
  return Page;
}

export const PaymentFormPage = formPage(PAYMENT_FORM);
export const ReceiptFormPage = formPage(RECEIPT_FORM);
export const ContraFormPage = formPage(CONTRA_FORM);
export const JournalFormPage = formPage(JOURNAL_FORM);
