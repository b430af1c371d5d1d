// PRINT on a voucher page: the preview or "invoice.typ" (see
// usePrintOrPreview), and printing a voucher just stored, without the preview.
import { usePrintOrPreview, type PrintOrPreview } from '../print/usePrintOrPreview';
import { loadVoucherForPrint, printVoucherInvoice, type VoucherPrintData } from './voucherPrint';

export interface VoucherPrint extends PrintOrPreview<VoucherPrintData> {
  /** Prints a stored voucher without the preview; a failure shows as any other. */
  printStored: (voucherId: string) => Promise<void>;
}

export function useVoucherPrint(): VoucherPrint {
  const printing = usePrintOrPreview(loadVoucherForPrint, printVoucherInvoice);

  const printStored = async (voucherId: string) => {
    try {
      await printVoucherInvoice(voucherId);
    } catch (error) {
      printing.showFailure(error);
    }
  };

  return { ...printing, printStored };
}
