// Saves the rows a list hands over as an Excel workbook in a chosen folder.
import { useEffect, useState } from 'react';
import { chooseFolder } from '../../platform/dialog';
import { InvokeError } from '../../platform/invoke';
import { desktopDir } from '../../platform/path';
import { DownloadIcon, EditIcon, FileSpreadsheetIcon } from '../icons';
import { Alert, Button, IconButton, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField, Typography } from '../kit';
import { cleanFileName, exportWorkbook, type ExportRow } from './exportWorkbook';

export interface ExportDialogProps {
  isOpen: boolean;
  onClose: () => void;
  data?: ExportRow[];
  defaultFilename?: string;
  defaultDirectory?: string;
}

const messageOf = (e: unknown): string => (e instanceof InvokeError || e instanceof Error ? e.message : String(e));

export function ExportDialog({ isOpen, onClose, data = [], defaultFilename, defaultDirectory = '' }: ExportDialogProps) {
  if (!isOpen) return null;
  // Drawn only while open, so each opening starts from the defaults.
  return <ExportForm onClose={onClose} data={data} defaultFilename={defaultFilename ?? `export-${Date.now()}`} defaultDirectory={defaultDirectory} />;
}

function ExportForm({ onClose, data, defaultFilename, defaultDirectory }: { onClose: () => void; data: ExportRow[]; defaultFilename: string; defaultDirectory: string }) {
  const [fileName, setFileName] = useState(defaultFilename);
  const [folder, setFolder] = useState(defaultDirectory);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (defaultDirectory) return;
    let live = true;
    desktopDir()
      .then((dir) => live && setFolder((current) => (current === '' ? dir : current)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [defaultDirectory]);

  const pickFolder = async () => {
    try {
      const chosen = await chooseFolder();
      if (chosen !== null) setFolder(chosen);
    } catch (e) {
      setError(messageOf(e));
    }
  };

  const doExport = async () => {
    setError('');
    setBusy(true);
    try {
      await exportWorkbook(data, folder, fileName);
      onClose();
    } catch (e) {
      // The dialog stays open with the reason, so another folder can be tried.
      setError(messageOf(e));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen onClose={onClose} size="sm">
      <ModalHeader onClose={onClose}>
        <ModalTitle>
          <FileSpreadsheetIcon size={20} style={{ color: 'var(--em600, #059669)', verticalAlign: 'middle', marginRight: 8 }} />
          Export to Excel
        </ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
          <TextField
            label="Directory"
            fullWidth
            value={folder}
            onChange={(e) => setFolder(e.target.value)}
            endAdornment={<IconButton icon={EditIcon} size="xs" variant="outline" style={{ borderRadius: 0 }} title="Choose folder" aria-label="Choose folder" onClick={() => void pickFolder()} />}
          />
          <TextField label="File Name" fullWidth value={fileName} onChange={(e) => setFileName(cleanFileName(e.target.value))} />
          <Typography variant="cap" color="muted">
            {data.length} rows
          </Typography>
          {error && <Alert variant="error" message={error} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="secondary" onClick={onClose}>
          Cancel
        </Button>
        <Button variant="primary" disabled={data.length === 0 || fileName === ''} isLoading={busy} onClick={() => void doExport()}>
          <DownloadIcon size={16} /> Export
        </Button>
      </ModalFooter>
    </Modal>
  );
}
