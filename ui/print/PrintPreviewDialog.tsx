// Shows how a record prints through a template, and prints it.
import { useCallback, useRef, useState } from 'react';
import { Button, IconButton, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, Spinner } from '../frame/kit';
import { CloseIcon, DownloadIcon, EditIcon, PrinterIcon, RefreshIcon, TriangleAlertIcon } from '../frame/icons';
import { useNavigate } from '../frame/navigation';
import { getCompanyProfile } from '../session/companyProfile';
import { PreviewPages } from './PreviewPages';
import { TemplateDownloadDialog } from './TemplateDownloadDialog';
import { withCompany } from './printTemplate';
import { saveTemplateData } from './templateStore';
import { usePrintPreview } from './usePrintPreview';
import './print.css';

export interface PrintPreviewDialogProps {
  isOpen: boolean;
  onClose: () => void;
  data?: unknown;
  templateFile?: string;
  title?: string;
  size?: string;
}

export function PrintPreviewDialog({ isOpen, onClose, data = {}, templateFile = '', title = 'Print Preview', size = '5xl' }: PrintPreviewDialogProps) {
  const navigate = useNavigate();
  const [downloadOpen, setDownloadOpen] = useState(false);
  const body = useRef<HTMLDivElement>(null);
  const scrollTop = useCallback(() => body.current?.scrollTo?.({ top: 0 }), []);
  const { svg, error, rendering, printing, render, print } = usePrintPreview(isOpen, templateFile, data, scrollTop);

  const openDesigner = async () => {
    try {
      const path = await saveTemplateData(templateFile, withCompany(data as Record<string, unknown>, await getCompanyProfile()));
      console.log('[PrintUi] Saved payload :', path);
    } catch (e) {
      console.error('[PrintUi] Failed to save payload :', e);
    }
    onClose();
    navigate(`/app/print/design/${encodeURIComponent(templateFile)}`);
  };

  return (
    <>
      <Modal isOpen={isOpen && !downloadOpen} onClose={onClose} size={size}>
        <ModalHeader onClose={onClose}>
          <ModalTitle>{title}</ModalTitle>
        </ModalHeader>
        <ModalBody>
          <div className="pw-print-body" ref={body}>
          {rendering ? (
            <div className="pw-print-status">
              <Spinner size={20} /> Rendering preview...
            </div>
          ) : error ? (
            <div className="pw-print-error" role="alert">
              <div className="pw-print-error-head">
                <TriangleAlertIcon size={18} /> Failed to render
              </div>
              <pre>{error}</pre>
            </div>
          ) : svg ? (
            <PreviewPages svg={svg} />
          ) : (
            <div className="pw-print-empty">{templateFile ? 'No output generated.' : 'Provide a templateFile (.typ) to render a preview.'}</div>
          )}
          </div>
        </ModalBody>
        <ModalFooter>
          <div className="pw-print-footer">
            <IconButton icon={DownloadIcon} variant="outline" color="blue" title="Download print format" aria-label="Download print format" onClick={() => setDownloadOpen(true)} />
            <IconButton icon={EditIcon} variant="outline" color="blue" title="Open template designer" aria-label="Open template designer" onClick={() => void openDesigner()} />
            <IconButton icon={RefreshIcon} variant="outline" color="blue" title="Re-render from template" aria-label="Re-render from template" onClick={() => void render()} />
            <span className="pw-spacer" />
            <Button variant="secondary" onClick={onClose}>
              <CloseIcon size={16} /> Cancel
            </Button>
            <Button variant="primary" disabled={rendering || !templateFile || !!error} isLoading={printing} onClick={() => void print()}>
              <PrinterIcon size={16} /> Print
            </Button>
          </div>
        </ModalFooter>
      </Modal>
      <TemplateDownloadDialog isOpen={isOpen && downloadOpen} file={templateFile} onClose={() => setDownloadOpen(false)} onDownloaded={() => setDownloadOpen(false)} />
    </>
  );
}
