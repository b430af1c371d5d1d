// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { blankVoucherMaster, type VoucherMaster } from '../records';
import { DeleteVoucherDialog } from './DeleteVoucherDialog';

const store = vi.hoisted(() => ({ getVoucherMaster: vi.fn<(id: string) => Promise<VoucherMaster | null>>() }));
vi.mock('../voucherStore', async (original) => ({ ...(await original<typeof import('../voucherStore')>()), ...store }));
const deletion = vi.hoisted(() => ({ deleteVoucher: vi.fn<(header: Pick<VoucherMaster, 'id'>) => Promise<number>>() }));
vi.mock('../voucherDeletion', async (original) => ({ ...(await original<typeof import('../voucherDeletion')>()), ...deletion }));

afterEach(cleanup);
beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  store.getVoucherMaster.mockReset();
  deletion.deleteVoucher.mockReset();
});

const voucher = (id: string, fields: Partial<VoucherMaster> = {}): VoucherMaster => ({ ...blankVoucherMaster(), id, vch_no: `2025-26/${id}`, is_active: 'Y', grand_total: 45000, ...fields });
const button = () => screen.getByRole('button', { name: 'Delete Voucher' }) as HTMLButtonElement;

function show(id: string, reload = vi.fn(), setOpen = vi.fn()) {
  const view = render(<DeleteVoucherDialog open id={id} setOpen={setOpen} reload={reload} />);
  return { reload, setOpen, rerender: (next: string) => view.rerender(<DeleteVoucherDialog open id={next} setOpen={setOpen} reload={reload} />) };
}

describe('the voucher delete dialog', () => {
  it('waits for the header of the current id before Delete Voucher can be pressed', async () => {
    let arrive: (v: VoucherMaster) => void = () => undefined;
    store.getVoucherMaster.mockImplementation((id) => (id === 'A' ? Promise.resolve(voucher('A')) : new Promise((r) => (arrive = r))));
    const { rerender } = show('A');
    expect(await screen.findByText('2025-26/A')).toBeTruthy();
    expect(button().disabled).toBe(false);
    rerender('B');
    expect(button().disabled).toBe(true);
    fireEvent.click(button());
    expect(deletion.deleteVoucher).not.toHaveBeenCalled();
    await act(async () => arrive(voucher('B')));
    expect(screen.getByText('2025-26/B')).toBeTruthy();
    expect(button().disabled).toBe(false);
  });

  it.each([
    ['cannot be read', () => Promise.reject(new Error('disk I/O error')), 'The voucher could not be read: disk I/O error'],
    ['is missing', () => Promise.resolve(null), 'This voucher could not be found.'],
    ['is deleted already', () => Promise.resolve(voucher('A', { is_active: 'N' })), 'This voucher has been deleted and cannot be changed.'],
  ])('says so when the header %s, and deletes nothing', async (_case, read, message) => {
    store.getVoucherMaster.mockImplementation(read as () => Promise<VoucherMaster | null>);
    show('A');
    expect(await screen.findByText(message)).toBeTruthy();
    expect(button().disabled).toBe(true);
  });

  it('shows why a delete failed and lets it be tried again; a success reloads and closes', async () => {
    store.getVoucherMaster.mockResolvedValue(voucher('A'));
    deletion.deleteVoucher.mockRejectedValueOnce(new Error('the dining table T1 was not found')).mockResolvedValueOnce(1);
    const { reload, setOpen } = show('A');
    await screen.findByText('2025-26/A');
    await act(async () => fireEvent.click(button()));
    expect(screen.getByText('the dining table T1 was not found')).toBeTruthy();
    expect(button().disabled).toBe(false);
    expect(reload).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(button()));
    expect(deletion.deleteVoucher).toHaveBeenCalledTimes(2);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(setOpen).toHaveBeenCalledWith(false);
  });
});
