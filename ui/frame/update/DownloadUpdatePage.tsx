// Downloads the installer of the current version into a chosen folder,
// showing the progress; the download itself lives in the store.
import { useEffect, useState } from 'react';
import { chooseFolder } from '../../platform/dialog';
import { desktopDir } from '../../platform/path';
import { readLocalText, saveLocalText, StorageKeys } from '../../session/storage';
import { DownloadIcon, FolderIcon } from '../icons';
import { Button, IconButton, Spinner, TextField } from '../kit';
import { MaintenanceCard } from '../maintenance/MaintenanceCard';
import { useAppSelector, useAppStore } from '../store';
import { formatBytes } from './formatBytes';
import type { DownloadProgress } from './downloadToFile';
import { startUpdateDownload } from './updateSlice';

export function progressText({ percent, downloaded, total }: DownloadProgress): string {
  return percent > 0 ? `Downloading... ${percent}% (${formatBytes(downloaded)} / ${formatBytes(total)})` : 'Downloading...';
}

function useDownloadFolder(): [string, (folder: string) => void] {
  const [folder, setFolder] = useState(() => readLocalText(StorageKeys.APP_DOWNLOAD_DIR));
  const change = (next: string) => {
    setFolder(next);
    saveLocalText(StorageKeys.APP_DOWNLOAD_DIR, next);
  };
  useEffect(() => {
    if (readLocalText(StorageKeys.APP_DOWNLOAD_DIR) !== '') return;
    let live = true;
    desktopDir()
      .then((dir) => {
        if (live && readLocalText(StorageKeys.APP_DOWNLOAD_DIR) === '') change(dir);
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return [folder, change];
}

export function DownloadUpdatePage() {
  const store = useAppStore();
  const { running, error, progress } = useAppSelector((s) => s.update);
  const [folder, setFolder] = useDownloadFolder();

  const pickFolder = async () => {
    const chosen = await chooseFolder().catch(() => null);
    if (chosen !== null) setFolder(chosen);
  };

  return (
    <div data-page="DownloadUpdatePage" style={{ height: '100%' }}>
      <MaintenanceCard icon={DownloadIcon} tint="blue" title="Download Update" subtitle="Get the latest version">
        <TextField
          label="Download Location"
          name="download-location"
          fullWidth
          value={folder}
          disabled={running}
          onChange={(e) => setFolder(e.target.value)}
          endAdornment={
            <IconButton icon={FolderIcon} variant="outline" size="sm" color="blue" title="Choose folder" aria-label="Choose folder" disabled={running} onClick={() => void pickFolder()} />
          }
        />
        {running && (
          <div className="pw-maint-progress" role="status">
            <div className="pw-maint-progress-line">
              <Spinner size={16} />
              <span className="pw-update-progress">{progressText(progress)}</span>
            </div>
            <div className="pw-maint-bar">
              <span style={{ width: `${progress.percent}%` }} />
            </div>
          </div>
        )}
        {error && (
          <div className="pw-maint-error" role="alert">
            {error}
          </div>
        )}
        <Button variant="primary" fullWidth name="download" disabled={folder === '' || running} isLoading={running} onClick={() => void startUpdateDownload(store, folder)}>
          {!running && <DownloadIcon size={16} />} Download
        </Button>
      </MaintenanceCard>
    </div>
  );
}
