// @vitest-environment jsdom
// The add dialog for variants and add-on groups, over a recording stand-in for the SQL service.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { recordSqlAs, type RecordingSql } from '../db/testSupport';
import { AddVariantGroupDialog } from './AddVariantGroupDialog';
import type { CategoryRecord } from './records';

let sql: RecordingSql;

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  sql = recordSqlAs('C1');
});
afterEach(cleanup);

describe('the add dialog', () => {
  it.each([
    [1, 'ADD VARIANT'],
    [2, 'ADD ADD-ON GROUP'],
  ])('of type %i stores a row under the root even without a name, a new one on every SAVE', async (type, header) => {
    const added: CategoryRecord[] = [];
    const setOpen = vi.fn();
    render(<AddVariantGroupDialog open setOpen={setOpen} type={type} afterAdd={(r) => added.push(r)} />);
    expect(screen.getByText(header)).toBeTruthy();
    expect([screen.getByLabelText('Maintain Stock?'), screen.getByLabelText('Has Pricing?')].map((e) => (e as HTMLSelectElement).value)).toEqual(['N', 'Y']);

    fireEvent.click(screen.getByText('SAVE'));
    await waitFor(() => expect(added).toHaveLength(1));
    fireEvent.click(screen.getByText('SAVE'));
    await waitFor(() => expect(added).toHaveLength(2));

    expect(added[0]).toMatchObject({ cat_type: type, cat_name: '', p_id: '1', p_name: 'PRIMARY', stock: 'N', pricing: 'Y', cid: 'C1' });
    expect(added[0].id).toMatch(/^[A-Za-z0-9]{20}$/);
    expect(added[1].id).not.toBe(added[0].id);
    expect(sql.queries().filter((l) => l.startsWith('INSERT INTO restro_inventory_category'))).toHaveLength(2);
    expect(setOpen).toHaveBeenCalledWith(false);
  });
});
