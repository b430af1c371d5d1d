// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createAppStore } from '../../frame/store';
import { blankTable, blankWaiter, type TableRecord, type WaiterRecord } from '../records';
import type { DashboardStats } from '../dashboard';
import { RestaurantDashboard } from './RestaurantDashboardPage';
import { TableCard } from './TableCard';
import { WaiterFormPage } from './WaiterFormPage';
import { WaiterPicker } from './WaiterPicker';

const listWaiters = vi.fn<() => Promise<WaiterRecord[] | undefined>>();
const insertWaiter = vi.fn<(record: Partial<WaiterRecord>) => Promise<number>>();
vi.mock('../waiters', () => ({
  listWaiters: () => listWaiters(),
  insertWaiter: (record: Partial<WaiterRecord>) => insertWaiter(record),
  blankWaiter: () => blankWaiter(),
}));

const listActiveTables = vi.fn<() => Promise<TableRecord[]>>();
const clearTable = vi.fn<(record: TableRecord) => Promise<number>>();
vi.mock('../tables', () => ({ listActiveTables: () => listActiveTables(), clearTable: (r: TableRecord) => clearTable(r) }));
const dashboardStats = vi.fn<(tables: readonly TableRecord[]) => Promise<DashboardStats>>();
vi.mock('../dashboard', async (original) => ({ ...(await original<typeof import('../dashboard')>()), dashboardStats: (t: readonly TableRecord[]) => dashboardStats(t) }));

afterEach(cleanup);
beforeEach(() => {
  listWaiters.mockReset();
});

const waiter = (id: string, name: string, code = '', phone = ''): WaiterRecord => ({ ...blankWaiter(), id, waiter_name: name, waiter_code: code, contact_no: phone });

function renderPicker(props: Partial<Parameters<typeof WaiterPicker>[0]> = {}) {
  const onChoose = vi.fn();
  const onClose = vi.fn();
  render(
    <Provider store={createAppStore()}>
      <WaiterPicker isOpen onClose={onClose} onChoose={onChoose} {...props} />
    </Provider>,
  );
  return { onChoose, onClose };
}

const search = () => screen.getByPlaceholderText('Search by name, code or phone...');

describe('the waiter picker', () => {
  it('offers every waiter, marks the chosen one, and picks the only match on Enter', async () => {
    listWaiters.mockResolvedValue([waiter('W1', 'ASHA', 'W01', '98450'), waiter('W2', 'RAVI')]);
    const { onChoose, onClose } = renderPicker({ selectedId: 'W2' });
    await screen.findByText('ASHA');
    expect([...document.querySelectorAll('.pw-kot-picker-detail')].map((e) => e.textContent)).toEqual(['W01  |  98450', '-']);
    expect(screen.getByRole('option', { selected: true }).textContent).toContain('RAVI');
    fireEvent.change(search(), { target: { value: '  zz ' } });
    expect(screen.getByText('No matching waiters')).toBeTruthy();
    fireEvent.change(search(), { target: { value: ' 984 ' } });
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onChoose).toHaveBeenCalledWith(expect.objectContaining({ id: 'W1' }));
    expect(onClose).toHaveBeenCalled();
  });

  it.each([
    { name: 'an empty waiter table', answer: () => Promise.resolve([]), shown: 'No waiters found' },
    { name: 'no answer', answer: () => Promise.resolve(undefined), shown: 'Could not load waiters.' },
  ])('says so for $name', async ({ answer, shown }) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    listWaiters.mockImplementation(() => answer());
    renderPicker();
    expect(await screen.findByText(shown)).toBeTruthy();
    expect(screen.queryByText('Loading...')).toBeNull();
  });

  it('says so when the read raises an error, and logs it', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    listWaiters.mockImplementation(async () => {
      throw new Error('gone');
    });
    renderPicker();
    expect(await screen.findByText('Could not load waiters.')).toBeTruthy();
    expect(logged).toHaveBeenCalledWith('Failed to load waiters:', expect.any(Error));
  });
});

describe('the waiter picker opened again', () => {
  it('chooses nothing on Enter while its list loads or after the read failed', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    listWaiters.mockResolvedValue([waiter('W1', 'ASHA')]);
    const onChoose = vi.fn();
    const store = createAppStore();
    const picker = (isOpen: boolean) => (
      <Provider store={store}>
        <WaiterPicker isOpen={isOpen} onClose={() => undefined} onChoose={onChoose} />
      </Provider>
    );
    const { rerender } = render(picker(true));
    await screen.findByText('ASHA');
    rerender(picker(false));
    let answer: (rows: WaiterRecord[] | undefined) => void = () => undefined;
    listWaiters.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    rerender(picker(true));
    await screen.findByText('Loading...');
    fireEvent.keyDown(search(), { key: 'Enter' });
    await act(async () => answer(undefined));
    expect(await screen.findByText('Could not load waiters.')).toBeTruthy();
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(onChoose).not.toHaveBeenCalled();
  });
});

function LocationProbe() {
  return <span data-testid="path">{useLocation().pathname}</span>;
}

function renderWaiterForm() {
  render(
    <Provider store={createAppStore()}>
      <MemoryRouter initialEntries={['/waiters/n/save']}>
        <WaiterFormPage />
        <LocationProbe />
      </MemoryRouter>
    </Provider>,
  );
}

describe('the waiter form', () => {
  it('opened as the first page, goes on to the waiter list after a save instead of staying to save again', async () => {
    window.history.replaceState({ idx: 0 }, '');
    insertWaiter.mockReset().mockResolvedValue(1);
    renderWaiterForm();
    fireEvent.change(screen.getByPlaceholderText('Enter waiter name...'), { target: { value: 'asha' } });
    await act(async () => screen.getByText('CREATE').click());
    expect(screen.getByTestId('path').textContent).toBe('/waiters/0/list');
    window.history.replaceState(null, '');
  });

  it.each([
    { name: 'a stored waiter', answer: () => Promise.resolve(1), shown: '' },
    { name: 'nothing written', answer: () => Promise.resolve(0), shown: 'Failed to save waiter information.' },
    { name: 'a raised error', answer: () => Promise.reject(new Error('disk')), shown: 'An error occurred during save.' },
  ])('saves name and code upper-cased and tells $name', async ({ answer, shown }) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    insertWaiter.mockReset().mockImplementation(() => answer());
    renderWaiterForm();
    fireEvent.change(screen.getByPlaceholderText('Enter waiter name...'), { target: { value: 'asha rani' } });
    fireEvent.change(screen.getByPlaceholderText('E.g. W01'), { target: { value: 'w01' } });
    fireEvent.change(screen.getByPlaceholderText('Phone number...'), { target: { value: '98450 abc' } });
    await act(async () => screen.getByText('CREATE').click());
    expect(insertWaiter).toHaveBeenCalledWith(expect.objectContaining({ waiter_name: 'ASHA RANI', waiter_code: 'W01', contact_no: '98450 abc', status: 0 }));
    expect(screen.getByRole('status').textContent).toBe(shown);
    // The busy state has ended: CANCEL and CREATE can be pressed again.
    expect(screen.getByText('CANCEL').closest('button')?.disabled).toBe(false);
    expect(screen.getByText('CREATE').closest('button')?.disabled).toBe(false);
  });
});

describe('a table card', () => {
  const card = (extra: Partial<TableRecord>) => {
    const onOpen = vi.fn();
    const onClear = vi.fn();
    const table = { ...blankTable(), id: 'T1', table_name: 'T-1', table_type: 'HALL', ...extra };
    render(
      <MemoryRouter>
        <TableCard table={table} onOpen={onOpen} onClear={onClear} />
      </MemoryRouter>,
    );
    const buttons = screen.getAllByRole('button').map((b) => b.textContent);
    return { onOpen, onClear, buttons };
  };

  it('shows a billed table with its amount, INVOICE and CLEAR, and no KOT', () => {
    const { onOpen, buttons } = card({ status: 2, curr_value: 45050, invoice_id: 'V7' });
    expect(buttons).toEqual(['INVOICE', 'CLEAR']);
    expect(screen.getByText('Billed')).toBeTruthy();
    expect(screen.getByText('₹450.50')).toBeTruthy();
    act(() => screen.getByText('INVOICE').click());
    expect(onOpen).toHaveBeenCalledWith('/vch/V7/105');
  });

  it('shows an occupied table whose tickets total 0 as Live with KOT and VIEW', () => {
    const { onOpen, buttons } = card({ status: 1, curr_value: 0 });
    expect(buttons).toEqual(['KOT', 'VIEW']);
    expect(screen.queryByText(/₹/)).toBeNull();
    act(() => screen.getByText('VIEW').click());
    expect(onOpen).toHaveBeenCalledWith('/kot/T1/pending');
  });

  it('offers only KOT on an available table', () => {
    const { onOpen, buttons } = card({ status: 0 });
    expect(buttons).toEqual(['KOT']);
    act(() => screen.getByText('KOT').click());
    expect(onOpen).toHaveBeenCalledWith('/kot/T1/105/save');
  });
});

describe('the floor dashboard', () => {
  const billed = (id: string): TableRecord => ({ ...blankTable(), id, table_name: id, table_type: 'HALL', status: 2, curr_value: 5000, invoice_id: `V-${id}` });

  it('keeps every cleared card when CLEARs on several cards overlap', async () => {
    listActiveTables.mockResolvedValue([billed('T1'), billed('T2')]);
    dashboardStats.mockImplementation(async (tables) => ({
      occupied_table: tables.filter((t) => t.status !== 0).length,
      empty_table: tables.filter((t) => t.status === 0).length,
      pending_kot_count: 0,
      pending_kot_value: 0,
      today_kot_all: 0,
    }));
    const done: (() => void)[] = [];
    clearTable.mockImplementation((record) => {
      // What the real CLEAR leaves on a table with no pending ticket.
      Object.assign(record, { status: 0, curr_value: 0, invoice_id: '' });
      return new Promise((resolve) => done.push(() => resolve(1)));
    });
    render(
      <Provider store={createAppStore()}>
        <MemoryRouter>
          <RestaurantDashboard />
        </MemoryRouter>
      </Provider>,
    );
    await screen.findByText('T2');
    await screen.findByText(/Occupied Table/);
    for (const button of screen.getAllByText('CLEAR')) act(() => button.click());
    expect(done).toHaveLength(2);
    await act(async () => done.forEach((resolve) => resolve()));
    expect([...document.querySelectorAll('.pw-kot-card')].map((c) => c.getAttribute('data-state'))).toEqual(['Available', 'Available']);
    expect(screen.getByText(/Occupied Table/).closest('.pw-stat')?.textContent).toMatch(/:\s*0$/);
  });
});
