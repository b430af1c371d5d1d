// @vitest-environment jsdom
// The pricing page against the real SQL service: what is typed is stored as
// whole paise and hundredths, and a refused price leaves the stored row as it was.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { RouteParamsContext } from '../frame/navigation';
import { freshCompany, sql } from '../testing/companyFile';
import { useQuietBridge } from '../testing/quietBridge';
import { insertCategory } from './categories';
import { categoryToWrite, groupToWrite } from './categoryChecks';
import { filedUnder } from './itemForm';
import { saveItem } from './itemWriters';
import { ItemPricingPage } from './ItemPricingPage';
import { blankCategory, blankItem, type CategoryRecord } from './records';

useQuietBridge();

const MONEY = ['mrp', 'price_excl_tax', 'price_incl_tax', 'gst_p', 'gst_a', 'vat_p', 'vat_a', 'service_p', 'service_a'];

async function priceRows(itemId: string): Promise<Record<string, unknown>[]> {
  const columns = MONEY.map((c) => `${c}, typeof(${c}) AS ${c}_type`).join(', ');
  return sql(`SELECT ${columns} FROM restro_inventory_price_n_stk WHERE item_id = ? AND is_active = 'Y'`, [itemId]);
}

async function storedItem(): Promise<string> {
  const { record: food } = groupToWrite({ ...blankCategory(), cat_name: 'FOOD' }) as { record: CategoryRecord };
  await insertCategory(food);
  const { record: starters } = categoryToWrite({ ...blankCategory(), cat_name: 'STARTERS' }, food) as { record: CategoryRecord };
  await insertCategory(starters);
  const tea = filedUnder({ ...blankItem(), item_name: 'MASALA TEA' }, starters);
  expect(await saveItem(tea)).toBe(tea.id);
  return tea.id;
}

async function showPricing(itemId: string): Promise<void> {
  render(createElement(RouteParamsContext.Provider, { value: { id: itemId } }, createElement(ItemPricingPage)));
  await screen.findByText('MASALA TEA');
  // The stored row has come in when its rate texts are filled.
  await waitFor(() => expect(screen.getByLabelText('GST %')).toHaveProperty('value', '0.00'));
}

const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const saveAll = () => screen.getByText('SAVE ALL').closest('button') as HTMLButtonElement;

beforeEach(() => freshCompany('PRC'));
afterEach(cleanup);

describe('the pricing page on the real database', () => {
  it('stores typed prices and rates as whole paise and hundredths', async () => {
    const itemId = await storedItem();
    await showPricing(itemId);
    type('MRP', '249.999');
    type('Sale Price (Excl. Tax)', '199.995');
    type('GST %', '12.345');
    type('VAT %', '0.5');
    type('SRV %', '10000000');
    fireEvent.click(saveAll());
    expect(await screen.findByText('SRV % must be between 0 and 100')).toBeTruthy();
    type('SRV %', '7.5');
    fireEvent.click(saveAll());
    await waitFor(async () => expect((await priceRows(itemId))[0]).toMatchObject({ price_excl_tax: 20000 }));
    const [row] = await priceRows(itemId);
    expect(row).toMatchObject({ mrp: 25000, gst_p: 1235, gst_a: 2470, vat_p: 50, vat_a: 100, service_p: 750, service_a: 1500, price_incl_tax: 24070 });
    for (const column of MONEY) expect(row[`${column}_type`], column).toBe('integer');
  });

  it('refuses a price no restaurant means and leaves the stored row as it was', async () => {
    const itemId = await storedItem();
    const before = await priceRows(itemId);
    await showPricing(itemId);
    type('Sale Price (Excl. Tax)', '99,999,999,999,999,999,999');
    type('MRP', '-1');
    fireEvent.click(saveAll());
    expect(await screen.findByText('Sale Price (Excl. Tax) cannot be more than 1,00,00,000.00')).toBeTruthy();
    expect(screen.getByText('MRP cannot be negative')).toBeTruthy();
    // Nothing was sent: the page is still open and the row unchanged.
    await new Promise((r) => setTimeout(r, 200));
    expect(saveAll().disabled).toBe(false);
    expect(await priceRows(itemId)).toEqual(before);
  });
});
