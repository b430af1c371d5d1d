// "/import/0/data": items in bulk from a workbook, stored whole or not at
// all, with the reason for every refused row; and the template to fill.
import { useState } from 'react';
import { ExportDialog } from '../frame/export/ExportDialog';
import { DownloadIcon, UploadIcon } from '../frame/icons';
import { Button, Card, PageHeader, Select } from '../frame/kit';
import { goBack } from '../frame/navigation';
import { FileDropZone } from './FileDropZone';
import { IMPORT_EXTENSIONS, isImportExtension } from './importFile';
import { runImport, summaryTexts, type ImportSummary } from './importRun';
import { IMPORT_TYPES } from './importSpecs';
import { buildImportTemplate } from './importTemplate';
import type { ImportProgress } from './itemImport';
import { ImportSummaryView } from './ImportSummaryView';
import './inventory.css';

export function ImportDataPage() {
  const [type, setType] = useState('');
  const [file, setFile] = useState<File | null>(null);
  const [running, setRunning] = useState(false);
  const [status, setStatus] = useState('');
  const [progress, setProgress] = useState<ImportProgress | null>(null);
  const [messages, setMessages] = useState<string[]>([]);
  const [summary, setSummary] = useState<ImportSummary | null>(null);
  const [template, setTemplate] = useState<Record<string, unknown>[] | null>(null);

  const downloadTemplate = async () => setTemplate(await buildImportTemplate(type));

  const start = async () => {
    if (!file || !type) return;
    setSummary(null);
    setMessages([]);
    setProgress(null);
    setRunning(true);
    const outcome = await runImport(file, type, { status: setStatus, progress: setProgress });
    setMessages(outcome.messages);
    setSummary(outcome.summary);
    setRunning(false);
    setStatus('');
  };

  const percent = progress && progress.total > 0 ? Math.round((progress.done / progress.total) * 100) : null;

  return (
    <div className="pw-inv-page" data-page="ImportDataPage">
      <PageHeader icon={UploadIcon} breadcrumb="Operations / Masters" title="Import Data" />
      <div className="pw-inv-form">
        <Card className="pw-inv-import">
          <div className="pw-inv-import-body">
            <div className="pw-inv-import-type">
              <Select
                label="Import Type"
                placeholder="Select import type"
                fullWidth
                value={type}
                disabled={running}
                options={IMPORT_TYPES.map((t) => ({ value: t.value, label: t.label }))}
                onChange={(e) => setType(e.target.value)}
              />
              <Button variant="outline" disabled={!type} title={type ? 'Download Excel template' : 'Select an import type first'} onClick={() => void downloadTemplate()}>
                <DownloadIcon size={16} /> Download Template
              </Button>
            </div>
            <FileDropZone file={file} setFile={setFile} extensions={IMPORT_EXTENSIONS} accepts={isImportExtension} disabled={running} />
            {running && (
              <div className="pw-inv-progress-block" data-section="import-progress">
                <div className="pw-inv-caption">{status}</div>
                <div className="pw-inv-counter">
                  {progress ? `${progress.done} / ${progress.total}` : ''}
                </div>
                <div className="pw-inv-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent ?? undefined}>
                  <div className={percent === null ? 'pw-inv-bar-fill pw-inv-bar-pulse' : 'pw-inv-bar-fill'} style={percent === null ? undefined : { width: `${percent}%` }} />
                </div>
              </div>
            )}
            {messages.length > 0 && (
              <div className="pw-inv-messages" role="alert">
                {messages.map((m, i) => (
                  <div key={i}>{m}</div>
                ))}
              </div>
            )}
            {summary && <ImportSummaryView texts={summaryTexts(summary)} />}
          </div>
          <div className="pw-inv-form-foot">
            <Button variant="secondary" size="md" onClick={goBack}>
              Cancel
            </Button>
            <Button variant="primary" size="md" disabled={!type || !file} isLoading={running} onClick={() => void start()}>
              <UploadIcon size={16} /> Import
            </Button>
          </div>
        </Card>
      </div>
      <ExportDialog isOpen={template !== null} onClose={() => setTemplate(null)} data={template ?? []} defaultFilename={`${type}_import_template`} />
    </div>
  );
}
