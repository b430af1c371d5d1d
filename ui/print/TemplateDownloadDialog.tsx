// Fetches a template by name from the maker's storage into the print folder.
import { useState } from 'react';
import { DownloadIcon } from '../frame/icons';
import { Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField } from '../frame/kit';
import { downloadTemplate } from './templateDownload';

export interface TemplateDownloadDialogProps {
  isOpen: boolean;
  onClose: () => void;
  /** Receives the saved file name. */
  onDownloaded?: (fileName: string) => void;
  /** The name the field starts with. */
  file?: string;
}

export function TemplateDownloadDialog({ isOpen, ...rest }: TemplateDownloadDialogProps) {
  // Drawn only while open, so every opening starts from `file` with no error.
  return isOpen ? <DownloadForm {...rest} /> : null;
}

function DownloadForm({ onClose, onDownloaded, file = '' }: Omit<TemplateDownloadDialogProps, 'isOpen'>) {
  const [name, setName] = useState(file);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');

  const close = () => {
    if (busy) return;
    setName('');
    setError('');
    onClose();
  };

  const download = async () => {
    if (name.trim() === '') {
      setError('Please enter a filename');
      return;
    }
    setBusy(true);
    setError('');
    try {
      const saved = await downloadTemplate(name);
      setName('');
      onDownloaded?.(saved);
      onClose();
    } catch (e) {
      console.error('[PrintDownload] Failed to download:', e);
      setError(e instanceof Error && e.message !== '' ? e.message : 'Download failed');
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen onClose={close} size="sm">
      <ModalHeader onClose={close}>
        <ModalTitle>
          <DownloadIcon size={20} style={{ color: 'var(--bl600)', verticalAlign: 'middle', marginRight: 8 }} />
          Download Template
        </ModalTitle>
      </ModalHeader>
      <ModalBody>
        <TextField label="Template Filename" name="template-filename" placeholder="e.g., kot.typ" fullWidth autoFocus disabled={busy} value={name} onChange={(e) => setName(e.target.value)} />
        {error && (
          <div className="pw-print-line-error" role="alert">
            {error}
          </div>
        )}
      </ModalBody>
      <ModalFooter>
        <Button variant="secondary" disabled={busy} onClick={close}>
          Cancel
        </Button>
        <Button variant="primary" name="download-template" disabled={name.trim() === '' || busy} isLoading={busy} onClick={() => void download()}>
          {!busy && <DownloadIcon size={16} />} Download
        </Button>
      </ModalFooter>
    </Modal>
  );
}
