// The application's setting categories and the settings of the chosen one;
// only the inventory category has settings.
import { useState } from 'react';
import { GearIcon } from '../icons';
import { PageHeader } from '../kit';
import { InventorySettingsPanel } from './InventorySettingsPanel';
import { SetupCategoryList } from './SetupCategoryList';
import { SETUP_CATEGORIES, SettingCategories } from './settings';
import './setup.css';

export function ApplicationSetupPage() {
  const [category, setCategory] = useState<string | null>(null);
  return (
    <div className="pw-page pw-setup" data-page="ApplicationSetupPage">
      <PageHeader icon={GearIcon} breadcrumb="APPLICATION" title="APPLICATION SETUP" />
      <div className="pw-setup-grid">
        <div className="pw-setup-categories">
          <SetupCategoryList categories={SETUP_CATEGORIES} onChoose={setCategory} />
        </div>
        <div className="pw-setup-content">{category === SettingCategories.INVENTORY && <InventorySettingsPanel />}</div>
      </div>
    </div>
  );
}
