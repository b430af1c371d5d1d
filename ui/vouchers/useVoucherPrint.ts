// PRINT on a voucher page: with "Preview" ticked the voucher's print data
// opens in the print preview, otherwise it prints through "invoice.typ".
// A failure of either shows in the print-failure dialog; nothing else changes.
import { useState } from 'react';
import { errorText } from '../print/errorText';
import { loadVoucherForPrint, printVoucherInvoice, type VoucherPrintData } from './voucherPrint';

export const PRINT_FAILED = 'Print failed.';

export interface VoucherPrint {
  preview: boolean;
  setPreview: (preview: boolean) => void;
  printing: boolean;
  print: (voucherId: string) => Promise<void>;
  /** Prints a stored voucher without the preview; a failure shows as any other. */
  printStored: (voucherId: string) => Promise<void>;
  /** The data the preview shows, or null while it is closed. */
  previewData: VoucherPrintData | null;
  closePreview: () => void;
  printError: string;
  closeError: () => void;
}

export function useVoucherPrint(): VoucherPrint {
  const [preview, setPreview] = useState(false);
  const [printing, setPrinting] = useState(false);
  const [previewData, setPreviewData] = useState<VoucherPrintData | null>(null);
  const [printError, setPrintError] = useState('');

  const failed = (error: unknown) => setPrintError(errorText(error) || PRINT_FAILED);

  const print = async (voucherId: string) => {
    setPrintError('');
    setPrinting(true);
    try {
      if (preview) setPreviewData(await loadVoucherForPrint(voucherId));
      else await printVoucherInvoice(voucherId);
    } catch (error) {
      failed(error);
    } finally {
      setPrinting(false);
    }
  };

  const printStored = async (voucherId: string) => {
    try {
      await printVoucherInvoice(voucherId);
    } catch (error) {
      failed(error);
    }
  };

  return {
    preview,
    setPreview,
    printing,
    print,
    printStored,
    previewData,
    closePreview: () => setPreviewData(null),
    printError,
    closeError: () => setPrintError(''),
  };
}
