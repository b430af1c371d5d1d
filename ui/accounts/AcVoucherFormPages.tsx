// The four account-voucher forms, each inside its own AcVoucherProvider:
// "/acvch/:id/122|123|127|124/save", a new voucher for the id "n".
import { AcVoucherForm } from './AcVoucherForm';
import { CONTRA_FORM, JOURNAL_FORM, PAYMENT_FORM, RECEIPT_FORM } from './acVoucherForms';
import { AcVoucherProvider } from './AcVoucherProvider';

export function PaymentFormPage() {
  return (
    <AcVoucherProvider>
      <AcVoucherForm kind={PAYMENT_FORM} />
    </AcVoucherProvider>
  );
}

export function ReceiptFormPage() {
  return (
    <AcVoucherProvider>
      <AcVoucherForm kind={RECEIPT_FORM} />
    </AcVoucherProvider>
  );
}

export function ContraFormPage() {
  return (
    <AcVoucherProvider>
      <AcVoucherForm kind={CONTRA_FORM} />
    </AcVoucherProvider>
  );
}

export function JournalFormPage() {
  return (
    <AcVoucherProvider>
      <AcVoucherForm kind={JOURNAL_FORM} />
    </AcVoucherProvider>
  );
}
