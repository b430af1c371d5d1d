// A zone that takes one file, by the chooser (click, Enter or space) or by
// drag and drop. A file of another kind is refused with a message under the
// zone; the chooser is reset after each choice, so the same file can be
// chosen again.
import { useRef, useState, type DragEvent, type KeyboardEvent } from 'react';
import { CloseIcon, FileSpreadsheetIcon, UploadIcon } from '../frame/icons';
import { IconButton } from '../frame/kit';
import { fileSizeText } from './importRun';

export interface FileDropZoneProps {
  file: File | null;
  setFile: (file: File | null) => void;
  extensions: readonly string[];
  accepts: (name: string) => boolean;
  disabled?: boolean;
}

export function FileDropZone({ file, setFile, extensions, accepts, disabled = false }: FileDropZoneProps) {
  const input = useRef<HTMLInputElement>(null);
  const [refusal, setRefusal] = useState('');
  const [over, setOver] = useState(false);

  const take = (chosen: File | undefined) => {
    if (!chosen) return;
    if (!accepts(chosen.name)) {
      setRefusal(`Unsupported file type. Please upload ${extensions.join(', ')} files.`);
      return;
    }
    setRefusal('');
    setFile(chosen);
  };

  const browse = () => !disabled && input.current?.click();
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      browse();
    }
  };
  const onDrop = (e: DragEvent) => {
    e.preventDefault();
    setOver(false);
    if (!disabled) take(e.dataTransfer.files[0]);
  };

  return (
    <div className="pw-inv-file">
      <div className="pw-inv-caption">File</div>
      <div
        className={`pw-inv-drop${over ? ' pw-over' : ''}${refusal ? ' pw-refused' : ''}`}
        role="button"
        tabIndex={0}
        aria-label="Choose a file to import"
        onClick={browse}
        onKeyDown={onKey}
        onDragOver={(e) => {
          e.preventDefault();
          setOver(true);
        }}
        onDragLeave={() => setOver(false)}
        onDrop={onDrop}
      >
        <UploadIcon size={24} />
        <div className="pw-inv-drop-main">Click to browse or drag a file here</div>
        <div className="pw-inv-note">Supported formats: XLS, XLSX, CSV</div>
        <input
          ref={input}
          type="file"
          accept={extensions.join(',')}
          className="pw-visually-hidden"
          data-input="import-file"
          tabIndex={-1}
          onClick={(e) => e.stopPropagation()}
          onChange={(e) => {
            take(e.target.files?.[0]);
            e.target.value = '';
          }}
        />
      </div>
      {refusal && <div className="pw-inv-refusal">{refusal}</div>}
      {file && (
        <div className="pw-inv-chosen-file">
          <FileSpreadsheetIcon size={18} />
          <span className="pw-inv-file-name">{file.name}</span>
          <span className="pw-inv-note">{fileSizeText(file.size)}</span>
          <IconButton icon={CloseIcon} size="xs" variant="ghost" color="red" aria-label="Remove file" title="Remove file" disabled={disabled} onClick={() => setFile(null)} />
        </div>
      )}
    </div>
  );
}
