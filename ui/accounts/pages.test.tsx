// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RouteParamsContext } from '../frame/navigation';
import { createAppStore, setPeriod } from '../frame/store';
import type { ListWindowSource } from '../frame/grid/listWindow';
import { searchRows } from '../frame/grid/rowSearch';
import type { AcVoucherListRow, AcVoucherListTotals } from './acVouchers';
import type { AcVoucherRecord, LedgerBalanceRow, LedgerRecord, StatementRow } from './records';
import type { StatementTotals } from './statement';
import { ReceiptListPage } from './AcVoucherListPages';
import { AcVoucherDefaults } from './acVoucherTypes';
import { LedgerListPage } from './LedgerListPage';
import { LedgerMasterPage } from './LedgerMasterPage';
import { LedgerStatementPage } from './LedgerStatementPage';
import { SupplierListPage } from './SupplierListPage';

const ledgers = vi.hoisted(() => ({
  getLedger: vi.fn<(id: string) => Promise<LedgerRecord | null>>(),
  insertLedger: vi.fn<(record: Partial<LedgerRecord>) => Promise<number>>(),
  updateLedger: vi.fn<(id: string, record: Partial<LedgerRecord>) => Promise<number>>(),
  readLedgerList: vi.fn<(group: number) => Promise<LedgerBalanceRow[]>>(),
}));
vi.mock('./ledgers', () => ledgers);

const acVoucherSource = vi.hoisted(() => vi.fn<(group: number, period: [number, number], search: string) => ListWindowSource<AcVoucherListRow, AcVoucherListTotals>>());
vi.mock('./acVouchers', () => ({ acVoucherSource }));

const statementSource = vi.hoisted(() => vi.fn<(id: string, period: [number, number], search: string) => ListWindowSource<StatementRow, StatementTotals>>());
vi.mock('./statement', async (original) => ({ ...(await original<typeof import('./statement')>()), statementSource }));

/** A source over rows in hand. */
function rowsSource<Row, Totals>(rows: Row[], totals: Totals): ListWindowSource<Row, Totals> {
  return { totals: () => Promise.resolve({ count: rows.length, totals }), rows: (offset, limit) => Promise.resolve(rows.slice(offset, offset + limit)) };
}

afterEach(cleanup);
beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  for (const fn of Object.values(ledgers)) fn.mockReset();
  statementSource.mockReset();
});

function show(page: React.ReactNode, params: Record<string, string>, store = createAppStore()) {
  render(
    <Provider store={store}>
      <MemoryRouter>
        <RouteParamsContext.Provider value={params}>{page}</RouteParamsContext.Provider>
      </MemoryRouter>
    </Provider>,
  );
  return store;
}

const chooseGroup = (id: number) => fireEvent.change(screen.getByLabelText('Ledger Group'), { target: { value: String(id) } });
const saveButton = () => screen.getByRole('button', { name: /SAVE LEDGER/ }) as HTMLButtonElement;

describe('the ledger form', () => {
  it('never saves over a ledger it could not read', async () => {
    ledgers.getLedger.mockRejectedValue(new Error('disk I/O error'));
    show(<LedgerMasterPage />, { id: 'LEDGER0000000000001' });
    expect(await screen.findByText('Could not read the ledger.')).toBeTruthy();
    chooseGroup(5);
    fireEvent.change(screen.getByLabelText('Ledger Name'), { target: { value: 'RENT' } });
    expect(saveButton().disabled).toBe(true);
    fireEvent.click(saveButton());
    expect(ledgers.updateLedger).not.toHaveBeenCalled();
  });

  it('makes one ledger for one press, and shows contact fields only for parties', async () => {
    let finish: (rows: number) => void = () => undefined;
    ledgers.insertLedger.mockImplementation(() => new Promise((resolve) => (finish = resolve)));
    show(<LedgerMasterPage />, { id: 'n' });
    chooseGroup(5);
    expect(screen.queryByLabelText('Phone No')).toBeNull();
    chooseGroup(26);
    fireEvent.change(screen.getByLabelText('Ledger Name'), { target: { value: 'ravi' } });
    fireEvent.change(screen.getByLabelText('Phone No'), { target: { value: '9000000001' } });
    expect((screen.getByLabelText('State') as HTMLSelectElement).selectedOptions[0].textContent).toBe('ASSAM');
    fireEvent.click(saveButton());
    fireEvent.click(saveButton());
    expect(await screen.findByText('Please wait while saving.')).toBeTruthy();
    expect(saveButton().disabled).toBe(true);
    expect(ledgers.insertLedger).toHaveBeenCalledTimes(1);
    expect(ledgers.insertLedger.mock.calls[0][0]).toMatchObject({ ledger_name: 'RAVI', group_id: 26, ledger_state: 'ASSAM', ledger_state_code: '18' });
    await act(async () => finish(0));
    expect(screen.getByText('Failed to save')).toBeTruthy();
    expect(saveButton().disabled).toBe(false);
  });
});

describe('the ledger lists', () => {
  const row = (id: string, name: string, balance: number): LedgerBalanceRow => ({ id, ledger_name: name, group_id: 13, group_name: 'BANK A/C', ledger_phone_no: '98', ledger_city: 'GOA', balance });

  it('reads the route\'s group and writes balances as Dr and CR', async () => {
    ledgers.readLedgerList.mockResolvedValue([row('B1', 'BANK', 374950), row('B2', 'UPI', -150)]);
    show(<LedgerListPage />, { grp: '13' });
    expect(await screen.findByText('3749.50 Dr')).toBeTruthy();
    expect(screen.getByText('1.50 CR')).toBeTruthy();
    expect(ledgers.readLedgerList).toHaveBeenCalledWith(13);
    expect(screen.getAllByText('BANK A/C')).toHaveLength(2);
  });

  it('shows a supplier\'s phone and city, and its row menu without Duplicate', async () => {
    ledgers.readLedgerList.mockResolvedValue([row('S1', 'VEG MART', 0)]);
    show(<SupplierListPage />, {});
    expect(await screen.findByText('VEG MART')).toBeTruthy();
    expect(ledgers.readLedgerList).toHaveBeenCalledWith(25);
    expect(screen.getByText('GOA')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Actions' }));
    const entries = [...document.querySelectorAll('[role=menuitem]')].map((e) => [e.textContent, (e as HTMLButtonElement).disabled]);
    expect(entries).toEqual([
      ['View Statement', false],
      ['Edit Supplier', false],
      ['Monthly Summary', false],
      ['Delete', true],
    ]);
  });
});

describe('the account-voucher lists', () => {
  it('lists a receipt from the customer into CASH, and totals the rows the search leaves', async () => {
    const receipt = (id: string, from: string, amount: number): AcVoucherRecord => ({ ...AcVoucherDefaults, id, vch_type: 123, vch_no: `2025-26/${id}`, dr_ledger_name: 'CASH', cr_ledger_name: from, amount });
    const all = [receipt('1', 'RAVI', 125050), receipt('2', 'ANU', 20000)];
    acVoucherSource.mockImplementation((_group, _period, search) => {
      const kept = searchRows(all, ['dr_ledger_name', 'cr_ledger_name', 'vch_no'], search);
      return rowsSource<AcVoucherListRow, AcVoucherListTotals>(kept, { entries: kept.length, amount: kept.reduce((sum, r) => sum + r.amount, 0) });
    });
    const store = show(<ReceiptListPage />, {});
    await screen.findByText('RAVI');
    expect(acVoucherSource).toHaveBeenCalledWith(19, store.getState().app.period, '');
    const header = [...document.querySelectorAll('[role=columnheader]')].map((e) => e.textContent);
    expect(header.slice(3, 5)).toEqual(['RECEIVED FROM', 'RECEIVED BY']);
    const cells = [...document.querySelectorAll('.pw-grid-body [role=row]')][0].querySelectorAll('[role=cell]');
    expect([cells[3].textContent, cells[4].textContent]).toEqual(['RAVI', 'CASH']);
    expect(document.querySelector('a[title="View voucher"]')?.getAttribute('href')).toBe('/acvch/1/123/save');
    // The chip's rupee icon stands for the currency: the amount itself carries no second sign.
    const chip = () => document.querySelector('.pw-amount-chip')?.textContent ?? '';
    expect(chip()).toContain('1450.50');
    expect(chip()).not.toContain('₹');
    fireEvent.change(screen.getByPlaceholderText('Search...'), { target: { value: 'anu' } });
    await waitFor(() => expect(chip()).toContain('200.00'));
    expect(acVoucherSource).toHaveBeenLastCalledWith(19, store.getState().app.period, 'anu');
  });
});

describe('a list that could not be read', () => {
  const footerFigures = () => document.querySelectorAll('.pw-stat, .pw-amount-chip').length;

  it.each([
    ['the ledgers', () => <LedgerListPage />, 1],
    ['the suppliers', () => <SupplierListPage />, 1],
    ['the receipts', () => <ReceiptListPage />, 2],
  ])('%s: says so in place of an empty list and its totals', async (_name, page, figures) => {
    ledgers.readLedgerList.mockResolvedValueOnce([]).mockRejectedValue(new Error('disk I/O error'));
    const failing: ListWindowSource<AcVoucherListRow, AcVoucherListTotals> = { totals: () => Promise.reject(new Error('disk I/O error')), rows: () => Promise.reject(new Error('disk I/O error')) };
    acVoucherSource.mockReset().mockReturnValueOnce(rowsSource<AcVoucherListRow, AcVoucherListTotals>([], { entries: 0, amount: 0 })).mockReturnValue(failing);
    show(page(), { grp: '0' });
    await waitFor(() => expect(footerFigures()).toBe(figures));
    cleanup();
    show(page(), { grp: '0' });
    expect(await screen.findByText('The report could not be read.')).toBeTruthy();
    expect(footerFigures()).toBe(0);
  });
});

describe('the ledger statement', () => {
  const opening = (balance: number): StatementRow => ({ id: '', long_date: 0, particulars: 'OPENING BALANCE', vch_type: 'OPENING BALANCE', vch_no: '--', note: '', debit: 0, credit: 0, balance, crdr: balance < 0 ? 'Cr' : 'Dr' });

  it('shows no rows of an earlier period when the new one cannot be read', async () => {
    statementSource.mockReturnValueOnce(rowsSource([opening(-50000)], { transactions: 0, debit: 0, credit: 0, closing: -50000, closingCrDr: 'Cr' }));
    const store = show(<LedgerStatementPage />, { id: 'L1' });
    expect(await screen.findByText('500.00 Cr')).toBeTruthy();
    statementSource.mockReturnValueOnce({ totals: () => Promise.reject(new Error('gone')), rows: () => Promise.reject(new Error('gone')) });
    await act(async () => {
      store.dispatch(setPeriod([1, 2]));
    });
    expect(await screen.findByText('Could not read the statement.')).toBeTruthy();
    expect(screen.queryByText('500.00 Cr')).toBeNull();
    expect(statementSource).toHaveBeenLastCalledWith('L1', [1, 2], '');
  });
});
