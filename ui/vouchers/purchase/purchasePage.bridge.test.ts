// @vitest-environment jsdom
// The purchase page against the real SQL service: a changed line whose
// posting is refused leaves the editor open with what was typed, and the
// grid, the totals, the register and every row as they were; the same
// UPDATE after the refusal is gone stores it.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createElement } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { RouteParamsContext } from '../../frame/navigation';
import { createAppStore } from '../../frame/store';
import { useQuietBridge } from '../../testing/quietBridge';
import type { PriceRow } from '../../inventory/records';
import { buildCostLine, released, startingEntry, typed, type CostSource } from '../costLines/costLine';
import { blankVoucherLine } from '../records';
import { RICE, freshCompany, refuse, snapshot } from '../testing/voucherFixture';
import { createVoucherContext } from '../voucherContext';
import { PurchaseVoucherRoute } from './PurchaseVoucherPage';

useQuietBridge();
afterEach(cleanup);
beforeEach(async () => {
  await freshCompany('PPG');
});

async function storedPurchase(): Promise<string> {
  const ctx = createVoucherContext('0');
  await ctx.init(107);
  const header = ctx.getState().master;
  const source: CostSource = { kind: 'new', row: { ...(RICE as unknown as PriceRow), cost_incl_tax: 10500 } };
  const entry = released(typed(startingEntry(source), 'qty', '5', 3), 'qty', 500);
  expect(await ctx.addItem(header, buildCostLine(source, blankVoucherLine(), header, entry))).toBe(11);
  return ctx.getState().master.id;
}

function show(id: string) {
  render(
    createElement(Provider, {
      store: createAppStore(),
      children: createElement(MemoryRouter, null, createElement(RouteParamsContext.Provider, { value: { id } }, createElement(PurchaseVoucherRoute))),
    }),
  );
}

const page = () => document.querySelector('[data-page="PurchaseVoucherPage"]') as HTMLElement;
const gridQty = () => [...page().querySelectorAll('.pw-vch-lines .pw-grid-body .pw-grid-td:nth-child(3)')].map((c) => c.textContent);
const total = () => page().querySelector('[data-field="grand_total"]')?.textContent;
const input = (name: string) => page().querySelector(`input[name="${name}"]`) as HTMLInputElement;

function typeInto(name: string, value: string) {
  fireEvent.change(input(name), { target: { value } });
  fireEvent.keyUp(input(name), { key: value.slice(-1) || 'Backspace' });
}

describe('the purchase page', () => {
  it('keeps the editor open and everything as it was when a line cannot be stored', async () => {
    const id = await storedPurchase();
    show(id);
    await waitFor(() => expect(gridQty()).toEqual(['5 KG']));
    expect(screen.getByText(/^PURCHASE #/)).toBeTruthy();
    expect(total()).toBe('525.00');

    fireEvent.click(within(page()).getByTitle('Edit line'));
    expect(await within(page()).findByText('EDIT : RICE')).toBeTruthy();
    typeInto('qnty', '3');
    expect(input('amount').value).toBe('315.00');

    const before = await snapshot();
    const allow = await refuse('refuse_postings', 'BEFORE UPDATE ON app_ledger_account');
    fireEvent.click(within(page()).getByRole('button', { name: 'UPDATE' }));
    expect(await within(page()).findByText(/refused by refuse_postings/)).toBeTruthy();
    expect(input('qnty').value).toBe('3');
    expect(gridQty()).toEqual(['5 KG']);
    expect(total()).toBe('525.00');
    expect(await snapshot()).toEqual(before);

    await allow();
    fireEvent.click(within(page()).getByRole('button', { name: 'UPDATE' }));
    await waitFor(() => expect(gridQty()).toEqual(['3 KG']));
    expect(page().querySelector('[data-part="CostLineEditor"]')).toBeNull();
    expect(total()).toBe('315.00');
  });
});
