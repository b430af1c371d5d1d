// @vitest-environment jsdom
// The pricing page's own rules, over a recording stand-in for the SQL service.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RecordingSql, signInAs } from '../db/testSupport';
import { RouteParamsContext } from '../frame/navigation';
import { setTransport } from '../platform/invoke';
import { ItemPricingPage } from './ItemPricingPage';
import { blankItem } from './records';

const ITEM_ID = 'I2345678901234567890';
let sql: RecordingSql;

function showPage(variant: 'Y' | 'N', stored: Record<string, unknown>[] = []) {
  sql = new RecordingSql();
  sql.onSelect = (query) => {
    if (query.includes('FROM restro_inventory_master')) return [{ ...blankItem(), id: ITEM_ID, item_name: 'TEA', variant }];
    if (query.includes('FROM restro_inventory_price_n_stk')) return stored;
    return [];
  };
  setTransport(sql);
  render(
    <RouteParamsContext.Provider value={{ id: ITEM_ID }}>
      <ItemPricingPage />
    </RouteParamsContext.Provider>,
  );
}

const rowsShown = () => screen.getAllByRole('row').length - 1;
const updates = () => sql.statements().filter((s) => s.query.startsWith('UPDATE'));

async function deleteRow(index: number) {
  fireEvent.click(screen.getAllByLabelText('Delete price')[index]);
  fireEvent.click(within(await screen.findByRole('dialog')).getByText('Delete'));
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
}

beforeEach(() => {
  signInAs('C1');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});
afterEach(cleanup);

describe('the pricing page', () => {
  it('offers neither ADD PRICE nor other variants to an item without variants', async () => {
    showPage('N');
    await screen.findByText('TEA');
    expect(screen.queryByText('ADD PRICE')).toBeNull();
    expect(within(screen.getByLabelText('Variant')).getAllByRole('option').map((o) => o.textContent)).toEqual(['PRIMARY']);
  });

  it('removes an unsaved row from the list only', async () => {
    showPage('Y');
    await screen.findByText('ADD PRICE');
    fireEvent.click(screen.getByText('ADD PRICE'));
    fireEvent.change(screen.getByLabelText('Sale Price (Excl. Tax)'), { target: { value: '200' } });
    fireEvent.change(screen.getByLabelText('GST %'), { target: { value: '18' } });
    fireEvent.change(screen.getByLabelText('SRV %'), { target: { value: '5' } });
    expect(screen.getByLabelText('Sale Price (Incl. Tax)')).toHaveProperty('value', '246.00');
    expect(rowsShown()).toBe(2);

    await deleteRow(0);
    // The table goes with the second row; the row left is the one that was being edited.
    expect(screen.queryByRole('table')).toBeNull();
    expect(screen.getByLabelText('Sale Price (Incl. Tax)')).toHaveProperty('value', '246.00');
    expect(sql.queries().filter((l) => l.startsWith('UPDATE'))).toEqual([]);
  });

  it('offers an item without live price rows one unsaved PRIMARY row, and SAVE ALL inserts it', async () => {
    showPage('N');
    await screen.findByText('TEA');
    expect(screen.getByLabelText('Sale Price (Incl. Tax)')).toHaveProperty('value', '0.00');
    fireEvent.change(screen.getByLabelText('Sale Price (Excl. Tax)'), { target: { value: '50' } });
    fireEvent.click(screen.getByText('SAVE ALL'));
    await waitFor(() => expect(sql.queries().some((q) => q.startsWith('INSERT INTO restro_inventory_price_n_stk'))).toBe(true));
    const insert = sql.statements().find((s) => s.query.startsWith('INSERT INTO restro_inventory_price_n_stk'))!;
    const columns = /\(([^)]*)\)/.exec(insert.query)![1].split(',').map((c) => c.trim());
    const row = Object.fromEntries(columns.map((c, i) => [c, insert.values[i]]));
    expect(row).toMatchObject({ item_id: ITEM_ID, item_name: 'TEA', variant_group: '1', variant_name: 'PRIMARY', price_excl_tax: 5000, price_incl_tax: 5000, is_active: 'Y' });
    expect(String(row.id)).toMatch(/^[A-Za-z0-9]{20}$/);
    expect(updates()).toEqual([]);
  });

  it('deletes a stored row in the database, and keeps it listed when that fails', async () => {
    const row = (id: string, variant_name: string) => ({ id, item_id: ITEM_ID, variant_group: id, variant_name, price_incl_tax: 100 });
    showPage('Y', [row('P1', 'PRIMARY'), row('P2', 'HALF'), row('P3', 'FULL')]);
    await screen.findByText('HALF');
    sql.onExecute = () => [0, 0];
    await deleteRow(1);
    // The refused delete has reached the database before the next one is answered differently.
    await waitFor(() => expect(updates()).toHaveLength(1));
    expect(rowsShown()).toBe(3);
    sql.onExecute = () => [1, 0];
    await deleteRow(1);
    await waitFor(() => expect(rowsShown()).toBe(2));
    expect(screen.queryByText('HALF')).toBeNull();
    expect(updates().map((s) => [s.query, s.values.at(-1)])).toEqual([
      ['UPDATE restro_inventory_price_n_stk SET is_active = ?, modify_by = ?, modify_on = ?, update_on = ? WHERE id = ?', 'P2'],
      ['UPDATE restro_inventory_price_n_stk SET is_active = ?, modify_by = ?, modify_on = ?, update_on = ? WHERE id = ?', 'P2'],
    ]);
  });

  it('keeps SAVE ALL from running while a stored row is being deleted', async () => {
    const row = (id: string, variant_name: string) => ({ id, item_id: ITEM_ID, variant_group: id, variant_name, price_incl_tax: 100 });
    showPage('Y', [row('P1', 'PRIMARY'), row('P2', 'HALF')]);
    await screen.findByText('HALF');
    const saveAll = () => screen.getByText('SAVE ALL').closest('button')!;
    await waitFor(() => expect(saveAll().disabled).toBe(false));
    sql.delay = 200;
    await deleteRow(1);
    expect(saveAll().disabled).toBe(true);
    // One row left: the list of prices goes.
    await waitFor(() => expect(screen.queryByRole('table')).toBeNull());
    await waitFor(() => expect(saveAll().disabled).toBe(false));
  });

  it('opened as the first page, stays after SAVE ALL on the rows as stored, so a second press updates them', async () => {
    window.history.replaceState({ idx: 0 }, '');
    showPage('N');
    await screen.findByText('TEA');
    fireEvent.change(screen.getByLabelText('Sale Price (Excl. Tax)'), { target: { value: '50' } });
    const stored = { ...blankItem(), id: 'P9', item_id: ITEM_ID, variant_group: '1', variant_name: 'PRIMARY', price_excl_tax: 5000, price_incl_tax: 5000 };
    const answer = sql.onSelect;
    sql.onSelect = (query, values) => (query.includes('FROM restro_inventory_price_n_stk') ? [stored] : answer(query, values));
    const saveAll = () => screen.getByText('SAVE ALL').closest('button')!;
    fireEvent.click(saveAll());
    await waitFor(() => expect(saveAll().disabled).toBe(false));
    fireEvent.click(saveAll());
    await waitFor(() => expect(updates().some((s) => s.values.at(-1) === 'P9')).toBe(true));
    expect(sql.queries().filter((q) => q.startsWith('INSERT'))).toHaveLength(1);
    window.history.replaceState(null, '');
  });

  it('refuses a price or rate out of range on SAVE ALL, next to its field, and writes nothing', async () => {
    const row = (id: string, variant_name: string, fields: Record<string, unknown> = {}) => ({ id, item_id: ITEM_ID, variant_group: id, variant_name, ...fields });
    // The second row was stored before the ceilings: SAVE ALL puts it under edit.
    showPage('Y', [row('P1', 'PRIMARY'), row('P2', 'HALF', { service_p: 50000 })]);
    await screen.findByText('HALF');
    const error = (label: string) => document.getElementById(`${screen.getByLabelText(label).id}-error`)?.textContent ?? null;
    fireEvent.change(screen.getByLabelText('MRP'), { target: { value: '-5' } });
    fireEvent.change(screen.getByLabelText('Sale Price (Excl. Tax)'), { target: { value: '99,999,999,999,999,999,999' } });
    fireEvent.change(screen.getByLabelText('GST %'), { target: { value: '500' } });
    fireEvent.click(screen.getByText('SAVE ALL'));
    expect(error('MRP')).toBe('MRP cannot be negative');
    expect(error('Sale Price (Excl. Tax)')).toBe('Sale Price (Excl. Tax) cannot be more than 1,00,00,000.00');
    expect(error('GST %')).toBe('GST % must be between 0 and 100');
    expect(screen.getByLabelText('GST %')).toHaveProperty('value', '500');
    // Typing in a field takes its message away.
    fireEvent.change(screen.getByLabelText('GST %'), { target: { value: '18' } });
    expect(error('GST %')).toBeNull();
    fireEvent.change(screen.getByLabelText('MRP'), { target: { value: '350' } });
    fireEvent.change(screen.getByLabelText('Sale Price (Excl. Tax)'), { target: { value: '300' } });
    fireEvent.click(screen.getByText('SAVE ALL'));
    expect(screen.getByLabelText('SRV %')).toHaveProperty('value', '500.00');
    expect(error('SRV %')).toBe('SRV % must be between 0 and 100');
    expect(sql.sent.filter((c) => /^(INSERT|UPDATE)/.test(String(c.args.query)))).toEqual([]);
  });
});
