// @vitest-environment jsdom
// A zone west of Greenwich: a day's 00:00 UTC is still the day before here.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterAll, expect, it, vi } from 'vitest';
import { signInAs } from '../db/testSupport';
import { RouteParamsContext } from '../frame/navigation';
import { createAppStore } from '../frame/store';
import { PaymentFormPage } from './AcVoucherFormPages';
import type { AcVoucherEntry, AcVoucherSaved } from './acVoucherSave';

process.env.TZ = 'America/New_York';
afterAll(() => {
  cleanup();
  delete process.env.TZ;
});

vi.mock('./ledgers', () => ({
  listLedgersByGroup: async () => [],
  listCashBankLedgers: async () => [],
  listLedgers: async () => [],
  getLedger: async () => null,
}));
vi.mock('./acVouchers', () => ({ getAcVoucher: async () => null }));
const saveAcVoucherEntry = vi.hoisted(() => vi.fn<(entry: AcVoucherEntry) => Promise<AcVoucherSaved>>());
vi.mock('./acVoucherSave', async (original) => ({ ...(await original<typeof import('./acVoucherSave')>()), saveAcVoucherEntry }));

it('keeps the chosen day in the Date field and on the voucher', async () => {
  signInAs('C1');
  saveAcVoucherEntry.mockResolvedValue({ msg: { error: true, text: 'Ledger is undefined' }, voucher: null });
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter>
        <RouteParamsContext.Provider value={{ id: 'n' }}>
          <PaymentFormPage />
        </RouteParamsContext.Provider>
      </MemoryRouter>
    </Provider>,
  );
  const date = screen.getByLabelText('Date') as HTMLInputElement;
  fireEvent.change(date, { target: { value: '2025-03-28' } });
  expect(date.value).toBe('2025-03-28');
  fireEvent.click(screen.getByRole('button', { name: 'SAVE PAYMENT' }));
  await waitFor(() => expect(saveAcVoucherEntry).toHaveBeenCalled());
  expect(saveAcVoucherEntry.mock.calls[0][0].voucher.long_date).toBe(new Date(2025, 2, 28).getTime());
  expect(new Date(2025, 2, 28).getTime()).not.toBe(Date.UTC(2025, 2, 28));
});
