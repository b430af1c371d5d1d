// @vitest-environment jsdom
// The voucher setup page against the real SQL service: a save writes the
// form to its row and says so; a save that finds no row says so and keeps the
// form; a ledger a posting needs left empty (or naming a ledger that is gone)
// is refused by name with nothing written; CANCEL puts the stored row back; a
// type without a form shows none.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createElement } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { execSql, TableNames } from '../../db';
import { DefaultLedgerIds } from '../../db/seeds';
import { createAppStore } from '../../frame/store';
import { useQuietBridge } from '../../testing/quietBridge';
import { freshCompany, rows } from '../testing/voucherFixture';
import { SETUP_NOT_SAVED, SETUP_SAVED, VoucherSetupPage } from './VoucherSetupPage';

useQuietBridge();
afterEach(cleanup);
beforeEach(async () => {
  await freshCompany('VSU');
});

const page = () => document.querySelector('[data-page="VoucherSetupPage"]') as HTMLElement;
const form = () => page().querySelector('[data-part="VoucherSetupForm"]') as HTMLElement | null;
const field = (name: string) => form()!.querySelector(`[name="${name}"]`) as HTMLSelectElement;

async function choose(name: string) {
  const row = (await within(page()).findByText(name)).closest('.pw-grid-row') as HTMLElement;
  fireEvent.click(within(row).getByTitle('Edit Voucher'));
}

const setup = async (code: number) => (await rows(TableNames.APP_VOUCHER_SETUP, 'sl_no = ?', [code]))[0];

describe('the voucher setup page', () => {
  it('writes the chosen type, says so when no row was written, and puts the stored row back on CANCEL', async () => {
    render(createElement(Provider, { store: createAppStore(), children: createElement(MemoryRouter, null, createElement(VoucherSetupPage)) }));
    await choose('PURCHASE');
    expect(within(form()!).getByText('VOUCHER SETUP — PURCHASE')).toBeTruthy();
    expect(form()!.querySelector('[name="service_ledger_id"]')).toBeNull();
    await waitFor(() => expect(field('party_ledger_id').querySelectorAll('option').length).toBeGreaterThan(1));

    fireEvent.change(field('stock'), { target: { value: 'N' } });
    fireEvent.change(field('party_ledger_id'), { target: { value: DefaultLedgerIds.SUPPLIER } });
    fireEvent.click(within(form()!).getByRole('button', { name: 'SAVE' }));
    await waitFor(async () => expect(await setup(107)).toMatchObject({ stock: 'N', party_ledger_id: DefaultLedgerIds.SUPPLIER }));
    expect(await within(form()!).findByText(SETUP_SAVED)).toBeTruthy();
    expect((await setup(107)).party_ledger_name).not.toBe('');

    await execSql(`UPDATE ${TableNames.APP_VOUCHER_SETUP} SET id = id || '-moved' WHERE sl_no = 107`);
    fireEvent.change(field('stock'), { target: { value: 'O' } });
    fireEvent.click(within(form()!).getByRole('button', { name: 'SAVE' }));
    expect(await within(form()!).findByText(SETUP_NOT_SAVED)).toBeTruthy();
    expect(field('stock').value).toBe('O');
    fireEvent.click(within(form()!).getByRole('button', { name: 'CANCEL' }));
    expect(field('stock').value).toBe('N');

    await choose('PAYMENT');
    expect(form()).toBeNull();
    await choose('PRODUCTION');
    expect(form()!.querySelectorAll('select').length).toBe(1);
  });

  it.each([
    ['cleared', 'cash_ledger_id', "''", 'Cash Ledger cannot be empty'],
    ['naming a ledger since deleted', 'bank_ledger_id', "'GONE'", 'Bank Ledger cannot be empty'],
    ['cleared party', 'party_ledger_id', "''", 'Party Ledger cannot be empty'],
  ])('refuses a sales setup with a posting ledger %s, naming the field, and saves once it is chosen', async (_case, column, value, message) => {
    await execSql(`UPDATE ${TableNames.APP_VOUCHER_SETUP} SET ${column} = ${value}, stock = 'O' WHERE sl_no = 105`);
    const before = await setup(105);
    render(createElement(Provider, { store: createAppStore(), children: createElement(MemoryRouter, null, createElement(VoucherSetupPage)) }));
    await choose('DINE-IN');
    await waitFor(() => expect(field(column).querySelectorAll('option').length).toBeGreaterThan(1));
    fireEvent.change(field('stock'), { target: { value: 'N' } });
    fireEvent.click(within(form()!).getByRole('button', { name: 'SAVE' }));
    expect(await within(form()!).findByText(message)).toBeTruthy();
    expect(within(form()!).queryByText(SETUP_SAVED)).toBeNull();
    expect(await setup(105)).toEqual(before);

    const choice = column === 'party_ledger_id' ? DefaultLedgerIds.CUSTOMER : DefaultLedgerIds.CASH;
    fireEvent.change(field(column), { target: { value: choice } });
    fireEvent.click(within(form()!).getByRole('button', { name: 'SAVE' }));
    expect(await within(form()!).findByText(SETUP_SAVED)).toBeTruthy();
    expect(await setup(105)).toMatchObject({ [column]: choice, stock: 'N' });
  });
});
