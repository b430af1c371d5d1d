// @vitest-environment jsdom
// Saving from order entry when things go wrong: a failed save, a print that
// fails after the save, and a press while a save runs.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BUSY_MARK_DELAY_MS } from '../../frame/kit';
import { createAppStore } from '../../frame/store';
import { RouteParamsContext } from '../../frame/navigation';
import { blankTable } from '../records';
import type { SavedKot } from '../kotWriters';
import { OrderEntryPage } from './OrderEntryPage';

const insertKot = vi.fn<(...args: unknown[]) => Promise<SavedKot | null>>();
const printKot = vi.fn<(id: string) => Promise<unknown>>();
const refreshTableTotal = vi.fn(async () => 1);

vi.mock('../kotWriters', () => ({ insertKot: (...args: unknown[]) => insertKot(...args) }));
vi.mock('../print', () => ({ printKot: (id: string) => printKot(id) }));
vi.mock('../tables', () => ({
  getTable: async (id: string) => (id === 'T1' ? { ...blankTable(), id: 'T1', table_name: 'T1', table_type: 'HALL' } : null),
  addHiddenTable: async () => 0,
  refreshTableTotal: () => refreshTableTotal(),
}));
vi.mock('../../inventory/categories', () => ({ listCategories: async () => [] }));
const TEA = { id: 'P1', item_id: 'I1', item_name: 'TEA', variant_group: '1', variant_name: 'PRIMARY', unit: 'CUP', price_incl_tax: 2000, group_id: 'G', cat_id: 'C' };
vi.mock('../../inventory/items', () => ({
  listMenuPriceRows: async () => [TEA],
  searchItems: async () => [TEA],
}));

afterEach(cleanup);
beforeEach(() => {
  insertKot.mockReset();
  printKot.mockReset();
  refreshTableTotal.mockClear();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

function renderPage(tid = 'T1', type = '105') {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter initialEntries={['/app/home/01', `/kot/${tid}/${type}/save`]} initialIndex={1}>
        <Routes>
          <Route path="/app/home/01" element={<div data-page="floor" />} />
          <Route
            path="/kot/:tid/:type/save"
            element={
              <RouteParamsContext.Provider value={{ tid, type }}>
                <OrderEntryPage />
              </RouteParamsContext.Provider>
            }
          />
        </Routes>
      </MemoryRouter>
    </Provider>,
  );
}

const saveButton = () => document.querySelector<HTMLButtonElement>('button[name="save-kot"]')!;
const savePrintButton = () => document.querySelector<HTMLButtonElement>('button[name="save-print-kot"]')!;

async function withOneLine(): Promise<void> {
  fireEvent.click(await screen.findByText('TEA'));
  expect(saveButton().disabled).toBe(false);
}

const saved = (): SavedKot => ({ master: { id: 'K1', kot_sl_no: 7 } as SavedKot['master'], items: [] });

describe('saving a ticket', () => {
  it('keeps the page and its lines with a message when the save fails, and prints nothing', async () => {
    insertKot.mockResolvedValue(null);
    renderPage();
    await withOneLine();
    await act(async () => fireEvent.click(savePrintButton()));
    expect(await screen.findByText(/The KOT could not be saved/)).toBeTruthy();
    expect(printKot).not.toHaveBeenCalled();
    // The save refreshes its table itself, in its one transaction.
    expect(refreshTableTotal).not.toHaveBeenCalled();
    expect(document.querySelector('[data-page="OrderEntryPage"]')).not.toBeNull();
    expect(document.querySelector('[data-field="grand-total"]')!.textContent).toBe('20.00');
    // The page is usable again for a second try.
    expect(saveButton().disabled).toBe(false);
  });

  it('makes one ticket of two presses while the save runs, and takes no line meanwhile', async () => {
    let finish: (value: SavedKot) => void = () => undefined;
    insertKot.mockReturnValue(new Promise((resolve) => (finish = resolve)));
    renderPage();
    await withOneLine();
    // All in one go, before the page can redraw its buttons disabled.
    act(() => {
      saveButton().click();
      saveButton().click();
      savePrintButton().click();
    });
    // A save that takes longer than a moment shows the page busy.
    await act(() => new Promise((resolve) => setTimeout(resolve, BUSY_MARK_DELAY_MS + 20)));
    expect(saveButton().disabled).toBe(true);
    // Enter in the search field with its one hit, while the save runs.
    const search = screen.getByPlaceholderText('Search items by name or code...');
    fireEvent.change(search, { target: { value: 'tea' } });
    await act(async () => fireEvent.keyDown(search, { key: 'Enter' }));
    expect(document.querySelector('[data-field="total-qty"]')!.textContent).toBe('1');
    await act(async () => finish(saved()));
    expect(insertKot).toHaveBeenCalledTimes(1);
    expect(printKot).not.toHaveBeenCalled();
    expect(document.querySelector('[data-page="floor"]')).not.toBeNull();
  });

  it('says so when the saved ticket does not print, and goes on to the floor on CLOSE', async () => {
    insertKot.mockResolvedValue(saved());
    printKot.mockRejectedValue(new Error('no printer'));
    renderPage();
    await withOneLine();
    await act(async () => fireEvent.click(savePrintButton()));
    expect(await screen.findByText('PRINT FAILED')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe('KOT No. 7 is saved, but it was not printed. Error: no printer');
    expect(printKot).toHaveBeenCalledWith('K1');
    // Still locked: the saved lines cannot be saved a second time.
    expect(saveButton().disabled).toBe(true);
    fireEvent.click(screen.getByText('CLOSE'));
    expect(document.querySelector('[data-page="floor"]')).not.toBeNull();
    expect(insertKot).toHaveBeenCalledTimes(1);
  });

  it('refuses to save for a table that does not exist', async () => {
    renderPage('NOPE');
    expect(await screen.findByText('This dining table was not found. The order cannot be saved.')).toBeTruthy();
    fireEvent.click(await screen.findByText('TEA'));
    expect(document.querySelector('[data-field="total-qty"]')!.textContent).toBe('1');
    expect(saveButton().disabled).toBe(true);
    expect(savePrintButton().disabled).toBe(true);
  });
});
