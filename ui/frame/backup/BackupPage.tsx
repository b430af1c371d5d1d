// Copies the signed-in company's database to a dated file under a chosen
// location, remembered between visits.
import { useState } from 'react';
import { chooseFolder } from '../../platform/dialog';
import { readLocalText, saveLocalText, StorageKeys } from '../../session/storage';
import { DatabaseBackupIcon, FolderIcon } from '../icons';
import { Button, TextField } from '../kit';
import { MaintenanceCard } from '../maintenance/MaintenanceCard';
import { backUpCompany, backupErrorText } from './backup';

export function BackupPage() {
  const [location, setLocation] = useState(() => readLocalText(StorageKeys.BACKUP_DIR));
  const [busy, setBusy] = useState(false);
  const [success, setSuccess] = useState('');
  const [error, setError] = useState('');

  const change = async () => {
    const chosen = await chooseFolder().catch(() => null);
    if (chosen === null) return;
    setLocation(chosen);
    saveLocalText(StorageKeys.BACKUP_DIR, chosen);
    setSuccess('');
    setError('');
  };

  const backUp = async () => {
    setBusy(true);
    setSuccess('');
    setError('');
    try {
      setSuccess(`Backup saved to ${await backUpCompany(location)}`);
    } catch (e) {
      setError(backupErrorText(e));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div data-page="BackupPage" style={{ height: '100%' }}>
      <MaintenanceCard icon={DatabaseBackupIcon} tint="emerald" title="Data Backup" subtitle="Copy the database file to a chosen location">
        <div className="pw-maint-row">
          <TextField label="Backup Location" name="backup-location" fullWidth readOnly value={location} placeholder="No location selected" />
          <Button variant="outline" size="sm" name="change" disabled={busy} onClick={() => void change()}>
            <FolderIcon size={16} /> Change
          </Button>
        </div>
        {success && <div className="pw-maint-success">{success}</div>}
        {error && (
          <div className="pw-maint-error" role="alert">
            {error}
          </div>
        )}
        <Button variant="primary" fullWidth name="backup" disabled={busy || location === ''} isLoading={busy} onClick={() => void backUp()}>
          {busy ? ' Backing up...' : (
            <>
              <DatabaseBackupIcon size={16} /> Backup Data
            </>
          )}
        </Button>
      </MaintenanceCard>
    </div>
  );
}
