import { useState } from 'react';
import { Button, Select } from '../kit';
import { INVENTORY_SETTINGS, loadInventoryValues, saveInventorySettings, type SettingValues } from './settings';

/** The four inventory switches, started from what was saved. */
export function InventorySettingsPanel() {
  const [values, setValues] = useState<SettingValues>(loadInventoryValues);
  const [saved, setSaved] = useState(false);
  const [error, setError] = useState('');

  const choose = (code: number, value: string) => {
    setValues((v) => ({ ...v, [code]: value }));
    setSaved(false);
  };

  const save = () => {
    try {
      saveInventorySettings(values);
      setError('');
      setSaved(true);
    } catch (e) {
      setSaved(false);
      setError(e instanceof Error ? e.message : String(e));
    }
  };

  return (
    <div className="pw-setup-panel">
      <div className="pw-setup-box">
        <h3 className="pw-setup-heading">Inventory Settings</h3>
        {INVENTORY_SETTINGS.map((s) => (
          <Select
            key={s.sl_no}
            id={`inv-cfg-${s.sl_no}`}
            label={s.description}
            fullWidth
            options={[...s.options]}
            value={values[s.sl_no]}
            onChange={(e) => choose(s.sl_no, e.target.value)}
          />
        ))}
        <div className="pw-setup-actions">
          {error && <span className="pw-setup-error">{error}</span>}
          {saved && <span className="pw-setup-saved">Saved</span>}
          <Button variant="primary" onClick={save}>
            Save
          </Button>
        </div>
      </div>
    </div>
  );
}
