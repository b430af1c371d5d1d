// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RouteParamsContext } from '../../frame/navigation';
import { createAppStore } from '../../frame/store';
import { blankKot } from '../../kot/records';
import type { ListWindowSource } from '../../frame/grid/listWindow';
import type { ItemSalesTotal, KotListTotals, KotReportRow } from '../kotReportRows';
import { KotHistoryPage } from './KotHistoryPage';
import { KotItemSummaryPage } from './KotItemSummaryPage';
import { PendingKotPage } from './PendingKotPage';
import { WaiterItemSalesPage } from './WaiterItemSalesPage';
import { WaiterKotListPage } from './WaiterKotListPage';

const reads = vi.hoisted(() => ({
  pendingKotSource: vi.fn<(period: [number, number], search: string) => ListWindowSource<KotReportRow, KotListTotals>>(),
  kotHistorySource: vi.fn<(period: [number, number], search: string) => ListWindowSource<KotReportRow, KotListTotals>>(),
  waiterKotSource: vi.fn<(id: string, period: [number, number], search: string) => ListWindowSource<KotReportRow, KotListTotals>>(),
  summariseKotItems: vi.fn<(period: [number, number], variants: boolean) => Promise<ItemSalesTotal[]>>(),
  summariseWaiterKotItems: vi.fn<(id: string, period: [number, number], variants: boolean) => Promise<ItemSalesTotal[]>>(),
}));
vi.mock('../kotReports', () => reads);
const writers = vi.hoisted(() => ({ deleteKot: vi.fn<(id: string, reason: string) => Promise<number>>() }));
vi.mock('../../kot/kotWriters', () => writers);
vi.mock('../../kot/waiters', () => ({ getWaiter: vi.fn(async () => ({ id: 'W1', waiter_name: 'RAVI' })) }));

afterEach(cleanup);
beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  for (const fn of Object.values(reads)) fn.mockReset();
});

function show(page: ReactNode, params: Record<string, string> = {}) {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter>
        <RouteParamsContext.Provider value={params}>{page}</RouteParamsContext.Provider>
      </MemoryRouter>
    </Provider>,
  );
}

const kot = (fields: Partial<KotReportRow>): KotReportRow => ({ ...blankKot(), ...fields });
/** A list that answers these rows and figures. */
const listOf = (rows: KotReportRow[], totals: KotListTotals): ListWindowSource<KotReportRow, KotListTotals> => ({
  totals: async () => ({ count: rows.length, totals }),
  rows: async (offset, limit) => rows.slice(offset, offset + limit),
});
const footer = () => document.querySelector('.pw-report-footer') as HTMLElement;
const search = (text: string) => fireEvent.change(screen.getByPlaceholderText(/Search/), { target: { value: text } });
const rowCount = () => document.querySelectorAll('.pw-grid-body .pw-grid-row').length;

const items: ItemSalesTotal[] = [
  { id: 'I1', item_name: 'TEA', unit: 'CUP', qnty_billed: 3, amount: 6000 },
  { id: 'I2', item_name: 'COFFEE', unit: 'CUP', qnty_billed: 2, amount: 8000 },
];

describe('ticket report pages', () => {
  it('shows a failed read as a message, never as an empty report with zero totals', async () => {
    reads.kotHistorySource.mockReturnValue({ totals: () => Promise.reject(new Error('disk I/O error')), rows: async () => [] });
    show(<KotHistoryPage />);
    expect(await screen.findByText('The report could not be read.')).toBeTruthy();
    expect(footer()).toBeNull();
  });

  it("the ticket history's footer shows the whole list's figures, and a search reads the list again with the text", async () => {
    const rows = [kot({ id: 'a', kot_sl_no: 12, invoice_no: 'S/1', total_amount: 1000 }), kot({ id: 'b', kot_sl_no: 5, total_amount: 250 })];
    reads.kotHistorySource.mockImplementation((_period, text) =>
      text === '' ? listOf(rows, { kots: 2, invoiced: 1, amount: 1250 }) : listOf(rows.slice(0, 1), { kots: 1, invoiced: 1, amount: 1000 }),
    );
    show(<KotHistoryPage />);
    expect(await within(footer()).findByText('12.50')).toBeTruthy();
    expect(footer().textContent).toContain('PENDING :1');
    search('12');
    await waitFor(() => expect(reads.kotHistorySource).toHaveBeenLastCalledWith(expect.anything(), '12'));
    expect(await within(footer()).findByText('10.00')).toBeTruthy();
    expect(footer().textContent).toContain('INVOICED :1');
    expect(footer().textContent).toContain('PENDING :0');
    await waitFor(() => expect(rowCount()).toBe(1));
  });

  it('a ticket deleted from the pending list is read again with the footer of what is left', async () => {
    const rows = [kot({ id: 'a', kot_sl_no: 7, table_id: 'T1', total_amount: 1000 }), kot({ id: 'b', kot_sl_no: 8, table_id: 'T1', total_amount: 500 })];
    reads.pendingKotSource.mockReturnValueOnce(listOf(rows, { kots: 2, invoiced: 0, amount: 1500 }));
    reads.pendingKotSource.mockReturnValue(listOf(rows.slice(1), { kots: 1, invoiced: 0, amount: 500 }));
    writers.deleteKot.mockResolvedValue(1);
    show(<PendingKotPage />);
    expect(await within(footer()).findByText('15.00')).toBeTruthy();
    await waitFor(() => expect(rowCount()).toBe(2));
    fireEvent.click(screen.getAllByLabelText('Actions')[0]);
    fireEvent.click(await screen.findByText('Delete'));
    fireEvent.change(await screen.findByPlaceholderText('Enter reason for deleting KOT...'), { target: { value: 'spilt' } });
    await act(async () => fireEvent.click(screen.getByText('DELETE')));
    expect(writers.deleteKot).toHaveBeenCalledWith('a', 'spilt');
    expect(await within(footer()).findByText('5.00')).toBeTruthy();
    expect(footer().textContent).toContain('TOTAL PENDING :1');
  });

  it('the ticket item summary totals every loaded row, and a switch of variants reads again with an empty search', async () => {
    reads.summariseKotItems.mockResolvedValue(items);
    show(<KotItemSummaryPage />);
    expect(await within(footer()).findByText('140.00')).toBeTruthy();
    expect(reads.summariseKotItems).toHaveBeenLastCalledWith(expect.anything(), true);
    search('tea');
    expect(rowCount()).toBe(1);
    expect(within(footer()).getByText('140.00')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByLabelText('Show Variants')));
    expect(reads.summariseKotItems).toHaveBeenLastCalledWith(expect.anything(), false);
    expect((screen.getByPlaceholderText(/Search/) as HTMLInputElement).value).toBe('');
  });

  it("one waiter's item totals follow the search, and the search survives a switch of variants", async () => {
    reads.summariseWaiterKotItems.mockResolvedValue(items);
    show(<WaiterItemSalesPage />, { wid: 'W1' });
    expect(await screen.findByText('Waiter Item Sales | RAVI')).toBeTruthy();
    expect(await within(footer()).findByText('140.00')).toBeTruthy();
    search('tea');
    expect(within(footer()).getByText('60.00')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByLabelText('Show Variants')));
    expect(reads.summariseWaiterKotItems).toHaveBeenLastCalledWith('W1', expect.anything(), false);
    expect(within(footer()).getByText('60.00')).toBeTruthy();
  });

  it('titles the unassigned tickets NOT ASSIGNED, and reads them with an empty waiter id', async () => {
    reads.waiterKotSource.mockReturnValue(listOf([], { kots: 0, invoiced: 0, amount: 0, heading: null }));
    show(<WaiterKotListPage />);
    expect(await screen.findByText('KOT List | NOT ASSIGNED')).toBeTruthy();
    expect(reads.waiterKotSource).toHaveBeenCalledWith('', expect.anything(), '');
    reads.summariseWaiterKotItems.mockResolvedValue([]);
    cleanup();
    show(<WaiterItemSalesPage />);
    expect(await screen.findByText('Waiter Item Sales | NOT ASSIGNED')).toBeTruthy();
  });
});
