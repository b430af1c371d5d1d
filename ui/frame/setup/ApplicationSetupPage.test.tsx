// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { StorageKeys } from '../../session/storage';
import { ApplicationSetupPage } from './ApplicationSetupPage';
import { loadInventoryValues, SettingIds } from './settings';

beforeEach(() => localStorage.clear());
afterEach(cleanup);

function open() {
  return render(
    <MemoryRouter>
      <ApplicationSetupPage />
    </MemoryRouter>,
  );
}

const choose = (name: string) => fireEvent.click(screen.getByRole('button', { name: new RegExp(`${name}$`) }));
const variants = () => document.getElementById('inv-cfg-1001') as HTMLSelectElement;

describe('ApplicationSetupPage', () => {
  it('lists the four categories and shows settings only for INVENTORY', () => {
    open();
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(['1KOT', '2INVENTORY', '3SALE', '4PURCHASE']);
    expect(document.querySelector('.pw-setup-content')?.childElementCount).toBe(0);
    choose('SALE');
    expect(document.querySelector('.pw-setup-content')?.childElementCount).toBe(0);
    choose('INVENTORY');
    expect(screen.getByText('Inventory Settings')).toBeTruthy();
    expect([1001, 1002, 1003, 1004].map((code) => (document.getElementById(`inv-cfg-${code}`) as HTMLSelectElement).value)).toEqual(['YES', 'NO', 'NO', 'NO']);
  });

  it('shows "Saved" after the values are stored, until a value changes, and starts from them next time', () => {
    const view = open();
    choose('INVENTORY');
    fireEvent.change(variants(), { target: { value: 'NO' } });
    expect(screen.queryByText('Saved')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(screen.getByText('Saved')).toBeTruthy();
    expect(JSON.parse(localStorage.getItem(StorageKeys.APP_SETTINGS) ?? '[]')).toEqual([
      { sl_no: 1001, category: 'INVENTORY', description: 'Enable Item Variants', options: ['YES', 'NO'], value: 'NO' },
      { sl_no: 1002, category: 'INVENTORY', description: 'Enable Item Add-Ons', options: ['YES', 'NO'], value: 'NO' },
      { sl_no: 1003, category: 'INVENTORY', description: 'Enable Batch and Expiry', options: ['YES', 'NO'], value: 'NO' },
      { sl_no: 1004, category: 'INVENTORY', description: 'Price is Incl. of Tax', options: ['YES', 'NO'], value: 'NO' },
    ]);
    fireEvent.change(variants(), { target: { value: 'YES' } });
    expect(screen.queryByText('Saved')).toBeNull();

    view.unmount();
    open();
    expect(document.querySelector('.pw-setup-content')?.childElementCount).toBe(0);
    choose('INVENTORY');
    expect(variants().value).toBe('NO');
  });

  it.each([
    ['nothing stored', null, 'YES'],
    ['a stored value', JSON.stringify([{ sl_no: 1001, value: 'NO' }]), 'NO'],
    ['a value the setting may not take', JSON.stringify([{ sl_no: 1001, value: 'MAYBE' }]), 'YES'],
    ['a record that is not a list', JSON.stringify({ 1001: 'NO' }), 'YES'],
    ['text that is not JSON', '[{', 'YES'],
  ])('starts from the default with %s where that is not usable', (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(StorageKeys.APP_SETTINGS, stored);
    expect(loadInventoryValues()[SettingIds.ITEM_VARIANTS]).toBe(expected);
    expect(loadInventoryValues()[SettingIds.ITEM_ADDONS]).toBe('NO');
  });
});
