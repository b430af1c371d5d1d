// PRINT on a document page: with "Preview" ticked the document's print data
// opens in the print preview, otherwise it prints at once. A failure of either
// shows in the print-failure dialog; nothing else changes.
import { useState } from 'react';
import { errorText } from './errorText';

export const PRINT_FAILED = 'Print failed.';

export interface PrintOrPreview<Data> {
  preview: boolean;
  setPreview: (preview: boolean) => void;
  printing: boolean;
  print: (id: string) => Promise<void>;
  /** The data the preview shows, or null while it is closed. */
  previewData: Data | null;
  closePreview: () => void;
  printError: string;
  /** Shows a print failure that happened elsewhere on the page. */
  showFailure: (error: unknown) => void;
  closeError: () => void;
}

export function usePrintOrPreview<Data>(load: (id: string) => Promise<Data>, printNow: (id: string) => Promise<unknown>): PrintOrPreview<Data> {
  const [preview, setPreview] = useState(false);
  const [printing, setPrinting] = useState(false);
  const [previewData, setPreviewData] = useState<Data | null>(null);
  const [printError, setPrintError] = useState('');

  const showFailure = (error: unknown) => setPrintError(errorText(error) || PRINT_FAILED);

  const print = async (id: string) => {
    setPrintError('');
    setPrinting(true);
    try {
      if (preview) setPreviewData(await load(id));
      else await printNow(id);
    } catch (error) {
      showFailure(error);
    } finally {
      setPrinting(false);
    }
  };

  return {
    preview,
    setPreview,
    printing,
    print,
    previewData,
    closePreview: () => setPreviewData(null),
    printError,
    showFailure,
    closeError: () => setPrintError(''),
  };
}
