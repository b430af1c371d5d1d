// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { signInAs } from '../db/testSupport';
import { RouteParamsContext } from '../frame/navigation';
import { createAppStore } from '../frame/store';
import { ContraFormPage, JournalFormPage, PaymentFormPage, ReceiptFormPage } from './AcVoucherFormPages';
import { journalCreditLedgers } from './acVoucherForms';
import type { AcVoucherEntry, AcVoucherSaved } from './acVoucherSave';
import { AcVoucherDefaults, typedAmount } from './acVoucherTypes';
import type { AcVoucherRecord, LedgerRecord } from './records';

const ledgers = vi.hoisted(() => ({
  listLedgersByGroup: vi.fn<(group: number) => Promise<LedgerRecord[]>>(),
  listCashBankLedgers: vi.fn<() => Promise<LedgerRecord[]>>(),
  listLedgers: vi.fn<() => Promise<LedgerRecord[]>>(),
  getLedger: vi.fn<(id: string) => Promise<LedgerRecord | null>>(),
}));
vi.mock('./ledgers', () => ledgers);
const getAcVoucher = vi.hoisted(() => vi.fn<(id: string) => Promise<AcVoucherRecord | null>>());
vi.mock('./acVouchers', () => ({ getAcVoucher }));
const saveAcVoucherEntry = vi.hoisted(() => vi.fn<(entry: AcVoucherEntry) => Promise<AcVoucherSaved>>());
vi.mock('./acVoucherSave', async (original) => ({ ...(await original<typeof import('./acVoucherSave')>()), saveAcVoucherEntry }));

const ledger = (id: string, name: string, group: number) => ({ id, ledger_name: name, group_id: group }) as LedgerRecord;
const BOOKS = [
  ledger('CASH', 'CASH', 16),
  ledger('BANK', 'BANK', 13),
  ledger('OD', 'BANK OD', 14),
  ledger('RENT', 'RENT', 5),
  ledger('TEA', 'TEA', 5),
  ledger('VEG', 'VEG MART', 25),
  ledger('RAVI', 'RAVI', 26),
  ledger('INT', 'INTEREST RECEIVED', 6),
  ledger('STOCK', 'STOCK-LEDGER', 24),
  ledger('OCC', 'BANK OCC', 28),
  ledger('ROOT', 'PRIMARY LEDGER', 1),
];

afterEach(cleanup);
beforeEach(() => {
  signInAs('C1');
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  ledgers.listLedgersByGroup.mockImplementation(async (group) => BOOKS.filter((l) => l.group_id === group));
  ledgers.listCashBankLedgers.mockResolvedValue(BOOKS.filter((l) => l.group_id === 13 || l.group_id === 16));
  ledgers.listLedgers.mockResolvedValue(BOOKS);
  ledgers.getLedger.mockImplementation(async (id) => BOOKS.find((l) => l.id === id) ?? null);
  getAcVoucher.mockReset();
  saveAcVoucherEntry.mockReset();
  saveAcVoucherEntry.mockResolvedValue({ msg: { error: true, text: 'Ledger is undefined' }, voucher: null });
});

function show(page: React.ReactNode, id = 'n') {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter>
        <RouteParamsContext.Provider value={{ id }}>{page}</RouteParamsContext.Provider>
      </MemoryRouter>
    </Provider>,
  );
}

const select = (label: string) => screen.getByLabelText(label) as HTMLSelectElement;
const offered = (label: string) => [...select(label).options].filter((o) => o.value !== '').map((o) => o.textContent);
const shown = (label: string) => select(label).selectedOptions[0]?.textContent;
const choose = (label: string, text: string) => {
  const option = [...select(label).options].find((o) => o.textContent === text);
  fireEvent.change(select(label), { target: { value: option?.value } });
};

describe('the Amount field', () => {
  it.each([
    ['12.34', '12.345', '12.34'],
    ['1', '1a', '1'],
    ['', '.5', '.5'],
    ['1250', '1250.5', '1250.5'],
    ['5', '', ''],
    ['5', '5..', '5'],
    ['5', '-5', '5'],
  ])('after %j, typing to %j keeps %j', (before, typed, kept) => {
    expect(typedAmount(before, typed)).toBe(kept);
  });
});

describe('the ledgers each side offers', () => {
  it('pays an expense from cash or bank; a new type lets go of a ledger its list lacks', async () => {
    show(<PaymentFormPage />);
    await waitFor(() => expect(offered('Paid to')).toEqual(['RENT', 'TEA']));
    expect(offered('Paid By')).toEqual(['CASH', 'BANK']);
    expect(screen.getByTestId('voucher-number').textContent).toBe('No. —');
    choose('Paid to', 'RENT');
    choose('Paid By', 'CASH');
    choose('Payment Type', 'TO SUPPLIER');
    await waitFor(() => expect(offered('Paid to')).toEqual(['VEG MART']));
    expect(shown('Paid to')).toBe('Select Paid to');
    fireEvent.click(screen.getByRole('button', { name: 'SAVE PAYMENT' }));
    await screen.findByText('Ledger is undefined');
    expect(saveAcVoucherEntry.mock.calls[0][0]).toMatchObject({ drLedger: { id: '' }, crLedger: { id: 'CASH' }, isNew: true });
  });

  it('receives income into the income ledgers (group 6), deposited to cash or bank', async () => {
    show(<ReceiptFormPage />);
    await waitFor(() => expect(offered('Received From')).toEqual(['RAVI']));
    expect(offered('Deposited to')).toEqual(['CASH', 'BANK']);
    choose('Receipt Type', 'INCOME');
    await waitFor(() => expect(offered('Received From')).toEqual(['INTEREST RECEIVED']));
  });

  it('transfers from cash to the banks on a contra, which opens as a BANK DEPOSIT', async () => {
    show(<ContraFormPage />);
    await waitFor(() => expect(offered('Paid to')).toEqual(['BANK']));
    expect(shown('Payment Type')).toBe('BANK DEPOSIT');
    expect(offered('Paid By')).toEqual(['CASH', 'BANK']);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('CONTRA | CASH-BANK TRANSFER');
  });

  it('offers a journal only ON-ACCOUNT and NONE, with the instrument fields once NONE is chosen', async () => {
    show(<JournalFormPage />);
    await waitFor(() => expect(offered('Debit to')).toEqual(['RENT', 'TEA']));
    expect(shown('Payment Type')).toBe('EXPENSES');
    expect([offered('Ref Type'), offered('Mode')]).toEqual([['ON-ACCOUNT'], ['NONE']]);
    expect(screen.queryByLabelText('Instrument No.')).toBeNull();
    choose('Mode', 'NONE');
    expect(screen.getByLabelText('Instrument No.')).toBeTruthy();
  });

  it('never credits cash, bank or the ledgers standing for them by a journal', async () => {
    expect((await journalCreditLedgers()).map((l) => l.ledger_name)).toEqual(['RENT', 'TEA', 'VEG MART', 'RAVI', 'INTEREST RECEIVED']);
  });

  it('opens a stored receipt from a customer with its type, the customers and its number', async () => {
    getAcVoucher.mockResolvedValue({
      ...AcVoucherDefaults,
      id: 'V1',
      vch_type: 123,
      vch_group: 19,
      vch_no: '2025-26/3',
      amount: 125050,
      dr_ledger_id: 'CASH',
      dr_ledger_group: 16,
      cr_ledger_id: 'RAVI',
      cr_ledger_group: 26,
    });
    show(<ReceiptFormPage />, 'V1');
    await waitFor(() => expect(shown('Received From')).toBe('RAVI'));
    expect(shown('Receipt Type')).toBe('FROM CUSTOMER');
    expect(shown('Deposited to')).toBe('CASH');
    expect(screen.getByTestId('voucher-number').textContent).toBe('No. 2025-26/3');
    expect((screen.getByLabelText('Amount') as HTMLInputElement).value).toBe('1250.50');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('RECEIPT');
  });
});

describe('saving', () => {
  it('takes one press at a time and stays on the form with the message', async () => {
    let finish: (saved: AcVoucherSaved) => void = () => undefined;
    saveAcVoucherEntry.mockImplementation(() => new Promise((resolve) => (finish = resolve)));
    show(<PaymentFormPage />);
    await waitFor(() => expect(offered('Paid to')).toEqual(['RENT', 'TEA']));
    const button = screen.getByRole('button', { name: /SAVE PAYMENT/ }) as HTMLButtonElement;
    fireEvent.click(button);
    fireEvent.click(button);
    await waitFor(() => expect(button.disabled).toBe(true));
    expect(saveAcVoucherEntry).toHaveBeenCalledTimes(1);
    await act(async () => finish({ msg: { error: true, text: 'Transaction not saved.' }, voucher: null }));
    expect(screen.getByText('Transaction not saved.')).toBeTruthy();
    expect(button.disabled).toBe(false);
  });
});
