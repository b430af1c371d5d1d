// @vitest-environment jsdom
// The settlement, discount and add-party dialogs as a cashier meets them:
// the bank amount cut while typed and given back when the cash is lowered,
// the strip's Due and Return (also on reopening a part-paid bill), one save
// at a time, and a failed or refused save shown in the dialog, which stays open.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { accountGroup, AccountGroupIds } from '../db/lists';
import { AddPartyDialog } from './dialogs/AddPartyDialog';
import { DiscountAdjustmentDialog } from './dialogs/DiscountAdjustmentDialog';
import { blankVoucherLine, blankVoucherMaster, type VoucherLineRecord, type VoucherMaster } from './records';
import { SettleBillDialog } from './sales/SettleBillDialog';

vi.mock('../accounts/ledgers', () => ({ findLedgerByPhone: async () => null }));

afterEach(cleanup);

const bill = (): VoucherMaster => ({ ...blankVoucherMaster(), id: 'V1', sl_no: 1, grand_total: 45000 });
const input = (name: string) => document.querySelector<HTMLInputElement>(`input[name="${name}"]`)!;
const type = (name: string, value: string) => fireEvent.change(input(name), { target: { value } });
const strip = (field: string) => document.querySelector(`[data-field="${field}"]`)!.textContent;

describe('the settlement dialog', () => {
  it('cuts the bank amount, tells Due from Return, and saves once while a save runs', async () => {
    let finish: (failed: string) => void = () => undefined;
    const onSave = vi.fn(() => new Promise<string>((resolve) => (finish = resolve)));
    render(<SettleBillDialog open onClose={vi.fn()} master={bill()} onSave={onSave} />);

    type('cash', '100');
    expect([strip('change-label'), strip('cash_to_customer')]).toEqual(['Due', '-350.00']);
    type('bank', '400');
    expect(input('bank').value).toBe('350.00');
    expect([strip('rcpt_total'), strip('change-label')]).toEqual(['450.00', 'Return']);

    fireEvent.click(screen.getByText('SAVE AND PRINT'));
    await act(async () => undefined);
    expect(screen.getByText('SAVING...').closest('button')!.disabled).toBe(true);
    fireEvent.click(screen.getByText('SAVE AND EXIT'));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0]).toMatchObject([{ rcpt_cash: 10000, rcpt_bank: 35000 }, null, 'print']);

    await act(async () => finish('receipts refused'));
    expect(screen.getByRole('alert').textContent).toContain('receipts refused');
    expect(screen.getByText('SAVE').closest('button')!.disabled).toBe(false);
  });

  it('reopens a part-paid bill on its Due, and gives the bank room back when the cash is lowered', () => {
    const partPaid = { ...bill(), cash_from_customer: 10000, rcpt_cash: 10000, rcpt_total: 10000, cash_to_customer: -35000 };
    render(<SettleBillDialog open onClose={vi.fn()} master={partPaid} onSave={vi.fn(async () => '')} />);
    expect([strip('change-label'), strip('cash_to_customer')]).toEqual(['Due', '-350.00']);
    type('cash', '200');
    type('bank', '400');
    expect(input('bank').value).toBe('250.00');
    type('cash', '100');
    expect(input('bank').value).toBe('350.00');
    expect([strip('rcpt_total'), strip('change-label'), strip('cash_to_customer')]).toEqual(['450.00', 'Return', '0.00']);
  });

  it('refuses a negative cash amount without saving', async () => {
    const onSave = vi.fn(async () => '');
    render(<SettleBillDialog open onClose={vi.fn()} master={bill()} onSave={onSave} />);
    type('cash', '-5');
    await act(async () => fireEvent.click(screen.getByText('SAVE')));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toContain('Cash Amount cannot be negative');
  });
});

describe('the discount dialog', () => {
  const line: VoucherLineRecord = { ...blankVoucherLine(), id: 'L1', qnty_billed: 2, price_excl: 10000, price_incl: 10000 };

  it('shows the discount of a percent, refuses one above 100 and says when a save failed', async () => {
    const onClose = vi.fn();
    const onSave = vi.fn(async () => false);
    const applyDisc = (percent: number, lines: VoucherLineRecord[], header: VoucherMaster) => ({
      item_list: lines.map((l) => ({ ...l, cash_disc: percent * 0.01 * l.price_excl * Number(l.qnty_billed) })),
      vch_master: { ...header, disc_p: percent * 100, disc_a: percent * 0.01 * 20000 },
    });
    render(<DiscountAdjustmentDialog open onClose={onClose} lines={[line]} master={bill()} applyDisc={applyDisc} onSave={onSave} />);
    type('disc_p', '10');
    expect(input('disc_a').value).toBe('20.00');

    type('disc_p', '150');
    await act(async () => fireEvent.click(screen.getByText('SAVE')));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toContain('Disc % must be between 0 and 100');

    type('disc_p', '10');
    await act(async () => fireEvent.click(screen.getByText('SAVE')));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ disc_p: 1000, ext_charge_head: 'Packing Charge' }), [expect.objectContaining({ cash_disc: 2000 })]);
    expect(screen.getByRole('alert').textContent).toContain('The discount was not saved.');
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('the add-party dialog', () => {
  it('closes once the page has stored the party, and says why it was not', async () => {
    const onClose = vi.fn();
    const onSave = vi.fn<(ledger: Record<string, unknown>) => Promise<string>>().mockResolvedValueOnce('refused by the test').mockResolvedValueOnce('');
    render(<AddPartyDialog open onClose={onClose} group={accountGroup(AccountGroupIds.SUNDRY_DEBTOR)} onSave={onSave} />);
    type('ledger_name', ' asha ');
    type('ledger_phone_no', '9000000001');
    await act(async () => fireEvent.click(screen.getByText('SAVE PARTY')));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ ledger_name: 'ASHA', group_id: 26 }));
    expect(screen.getByRole('alert').textContent).toContain('Failed to save: refused by the test');
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(screen.getByText('SAVE PARTY')));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
