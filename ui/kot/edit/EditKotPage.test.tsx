// @vitest-environment jsdom
// The edit page on an invoiced ticket, printing failures, and the deletion
// dialog's reason.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../../frame/store';
import { RouteParamsContext } from '../../frame/navigation';
import { blankKot, blankTable, type KotHeader, type KotLineView } from '../records';
import { DeleteKotDialog } from './DeleteKotDialog';
import { EditKotPage } from './EditKotPage';

let header: KotHeader;
const printKot = vi.fn<(id: string) => Promise<unknown>>();
const deleteKot = vi.fn<(id: string, reason: string) => Promise<number>>();
const refreshTableTotal = vi.fn(async () => 1);
const deleteKotLine = vi.fn<(...args: unknown[]) => Promise<number>>();

vi.mock('../kots', () => ({
  getKot: async () => header,
  listKotItems: async (): Promise<Partial<KotLineView>[]> => [{ id: 'L1', kot_master_id: 'K1', item_name: 'TEA', qnty_billed: 2, price: 2000, amount: 4000 }],
}));
vi.mock('../tables', () => ({
  getTable: async () => ({ ...blankTable(), id: 'T1', table_name: 'T1' }),
  listActiveTables: async () => [],
  refreshTableTotal: () => refreshTableTotal(),
}));
vi.mock('../kotWriters', () => ({ deleteKot: (id: string, reason: string) => deleteKot(id, reason), deleteKotLine: (...args: unknown[]) => deleteKotLine(...args), setKotWaiter: vi.fn(), updateKotLineQty: vi.fn() }));
vi.mock('../print', () => ({ printKot: (id: string) => printKot(id), loadKotForPrint: vi.fn() }));

afterEach(cleanup);
beforeEach(() => {
  header = { ...blankKot(), id: 'K1', kot_sl_no: 4, table_id: 'T1', table_name: 'T1', item_count: 1, total_qnty: 2, total_amount: 4000 };
  printKot.mockReset();
  deleteKot.mockReset();
  deleteKotLine.mockReset();
  refreshTableTotal.mockClear();
});

function renderPage() {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter>
        <RouteParamsContext.Provider value={{ id: 'K1' }}>
          <EditKotPage />
        </RouteParamsContext.Provider>
      </MemoryRouter>
    </Provider>,
  );
}

const button = (name: string) => document.querySelector<HTMLButtonElement>(`[data-page="EditKotPage"] button[name="${name}"]`)!;
const detail = (label: string) => document.querySelector(`[data-detail="${label}"] .pw-edit-detail-value`)?.textContent;

describe('the edit page', () => {
  it('locks an invoiced ticket but still prints it, and shows a print failure', async () => {
    header = { ...header, kot_status: 10, invoice_id: 'V1' };
    printKot.mockRejectedValue(new Error('the printer is off'));
    renderPage();
    await screen.findByText('TEA');
    expect(detail('Status')).toBe('INVOICED');
    // A ticket never changed since saving shows no change time.
    expect(detail('Modify On')).toBe('00-00-0000');
    expect(detail('Waiter')).toBe('-');
    for (const label of ['Change quantity', 'Delete item']) expect(screen.getByLabelText(label).hasAttribute('disabled')).toBe(true);
    for (const name of ['change-waiter', 'change-table', 'delete-kot']) expect(button(name).disabled).toBe(true);
    expect(button('print').disabled).toBe(false);
    await act(async () => fireEvent.click(button('print')));
    expect(printKot).toHaveBeenCalledWith('K1');
    expect(await screen.findByText('PRINT FAILED')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe('Error: the printer is off');
    fireEvent.click(screen.getByText('CLOSE'));
    expect(screen.queryByText('PRINT FAILED')).toBeNull();
  });

  it('leaves a pending ticket open to change', async () => {
    renderPage();
    await screen.findByText('TEA');
    expect(screen.getByLabelText('Change quantity').hasAttribute('disabled')).toBe(false);
    for (const name of ['change-waiter', 'change-table', 'delete-kot']) expect(button(name).disabled).toBe(false);
  });
});

describe('deleting a line', () => {
  it.each([
    { name: 'the last line takes the ticket and the page goes back', rows: -1, open: false, back: 1 },
    { name: 'a line of several goes and the page stays', rows: 3, open: false, back: 0 },
    { name: 'a deletion that writes nothing leaves the dialog open', rows: 0, open: true, back: 0 },
  ])('$name', async ({ rows, open, back }) => {
    deleteKotLine.mockResolvedValue(rows);
    const historyBack = vi.spyOn(window.history, 'back').mockImplementation(() => undefined);
    renderPage();
    await screen.findByText('TEA');
    fireEvent.click(screen.getByLabelText('Delete item'));
    await act(async () => fireEvent.click(screen.getByText('DELETE ITEM')));
    expect(deleteKotLine).toHaveBeenCalledTimes(1);
    expect(document.querySelector('[data-dialog="DeleteKotLineDialog"]') !== null).toBe(open);
    expect(historyBack).toHaveBeenCalledTimes(back);
    historyBack.mockRestore();
  });
});

describe('deleting a ticket', () => {
  function renderDialog() {
    const setOpen = vi.fn();
    const onDeleted = vi.fn();
    render(<DeleteKotDialog isOpen setOpen={setOpen} kot={{ id: 'K1', table_id: 'T1' }} onDeleted={onDeleted} />);
    const reason = screen.getByPlaceholderText('Enter reason for deleting KOT...');
    return { setOpen, onDeleted, reason };
  }

  it('asks for a reason and writes nothing without one', async () => {
    const { setOpen } = renderDialog();
    await act(async () => fireEvent.click(screen.getByText('DELETE')));
    expect(screen.getByRole('alert').textContent).toBe('Write a reason');
    expect(deleteKot).not.toHaveBeenCalled();
    expect(setOpen).not.toHaveBeenCalled();
  });

  it.each([
    { name: 'a reason of blanks is taken as typed', reason: '   ', rows: 3, closed: true },
    { name: 'a deletion that writes nothing leaves the dialog open', reason: 'guest left', rows: 0, closed: false },
  ])('$name', async ({ reason: typed, rows, closed }) => {
    deleteKot.mockResolvedValue(rows);
    const { setOpen, onDeleted, reason } = renderDialog();
    fireEvent.change(reason, { target: { value: typed } });
    await act(async () => fireEvent.click(screen.getByText('DELETE')));
    expect(deleteKot).toHaveBeenCalledWith('K1', typed);
    // The table is refreshed by the deletion itself, in its transaction.
    expect(refreshTableTotal).not.toHaveBeenCalled();
    expect(setOpen.mock.calls).toEqual(closed ? [[false]] : []);
    expect(onDeleted).toHaveBeenCalledTimes(closed ? 1 : 0);
  });
});
