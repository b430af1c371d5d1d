// @vitest-environment jsdom
// The category dialog's saves and messages, over a recording stand-in for the SQL service.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RecordingSql, signInAs } from '../db/testSupport';
import { setTransport } from '../platform/invoke';
import { CategoryDialog, UNREADABLE_MESSAGE } from './CategoryDialog';
import { blankCategory, type CategoryRecord } from './records';

const FOOD = { ...blankCategory(), id: 'G2345678901234567890', cid: 'C1', cat_name: 'FOOD', pricing: 'N', stock: 'Y' };
const STARTERS = { ...blankCategory(), id: 'S2345678901234567890', cid: 'C1', cat_name: 'STARTERS', p_id: FOOD.id, p_name: 'FOOD' };

let sql: RecordingSql;
let saved: CategoryRecord[];
let reopen: () => void;

function Harness({ id }: { id: string }) {
  const [open, setOpen] = useState(true);
  reopen = () => setOpen(true);
  return <CategoryDialog open={open} setOpen={setOpen} id={id} afterSave={(r) => saved.push(r)} />;
}

function showDialog(stored: CategoryRecord, readable = true) {
  sql = new RecordingSql();
  sql.onSelect = (query) => {
    if (query.startsWith('SELECT * FROM restro_inventory_category WHERE id')) return readable ? [stored] : [];
    if (query.includes('FROM view_inventory_category')) return [FOOD];
    return [];
  };
  setTransport(sql);
  saved = [];
  render(<Harness id={stored.id} />);
}

const updates = () => sql.queries().filter((l) => l.startsWith('UPDATE restro_inventory_category'));
const inserts = () => sql.queries().filter((l) => l.startsWith('INSERT INTO restro_inventory_category'));

beforeEach(() => {
  signInAs('C1');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(cleanup);

describe('the category dialog', () => {
  it.each([
    ['a group', FOOD, 'Group Name', { p_id: '1', p_name: 'PRIMARY', pricing: 'N', stock: 'Y' }],
    ['a category', STARTERS, 'Category Name', { p_id: FOOD.id, p_name: 'FOOD', pricing: 'N', stock: 'Y' }],
  ])('saving %s updates its row and closes; opened again it shows no earlier message', async (_kind, stored, nameLabel, filed) => {
    showDialog(stored);
    await waitFor(() => expect(screen.getByLabelText(nameLabel)).toHaveProperty('value', stored.cat_name));
    fireEvent.change(screen.getByLabelText(nameLabel), { target: { value: 'renamed' } });
    fireEvent.click(screen.getByText('SAVE'));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(saved).toEqual([expect.objectContaining({ id: stored.id, cat_name: 'RENAMED', cat_type: 0, ...filed })]);
    expect(updates()).toHaveLength(1);
    expect(inserts()).toEqual([]);

    act(() => reopen());
    await waitFor(() => expect(screen.getByLabelText(nameLabel)).toHaveProperty('value', stored.cat_name));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('stays open and says nothing new when the update changes no row', async () => {
    showDialog(STARTERS);
    await waitFor(() => expect(screen.getByLabelText('Category Name')).toHaveProperty('value', 'STARTERS'));
    sql.onExecute = (query) => (query.startsWith('UPDATE') ? [0, 0] : [1, 0]);
    fireEvent.click(screen.getByText('SAVE'));
    await waitFor(() => expect(updates()).toHaveLength(1));
    await waitFor(() => expect(screen.getByText('SAVE').closest('button')).toHaveProperty('disabled', false));
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(saved).toEqual([]);
  });

  it('adds a new group from a category being edited, then reads the category again', async () => {
    showDialog(STARTERS);
    await waitFor(() => expect(screen.getByLabelText('Category Name')).toHaveProperty('value', 'STARTERS'));
    fireEvent.change(screen.getByLabelText('Category Name'), { target: { value: 'unsaved' } });
    fireEvent.click(screen.getByLabelText('Add group'));
    fireEvent.click(screen.getByText('SAVE'));
    expect((await screen.findByRole('alert')).textContent).toBe('Group name cannot be empty');

    fireEvent.change(screen.getByLabelText('Group Name'), { target: { value: 'drinks' } });
    fireEvent.click(screen.getByText('SAVE'));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Group created successfully'));
    await waitFor(() => expect(screen.getByLabelText('Category Name')).toHaveProperty('value', 'STARTERS'));
    expect(inserts()).toHaveLength(1);
    expect(updates()).toEqual([]);
    expect(saved).toEqual([]);
  });

  it('never writes a blank record over a category whose row could not be read', async () => {
    showDialog(STARTERS, false);
    await waitFor(() => expect(screen.getByLabelText('Group')).toBeTruthy());
    fireEvent.change(screen.getByLabelText('Category Name'), { target: { value: 'snacks' } });
    fireEvent.change(screen.getByLabelText('Group'), { target: { value: FOOD.id } });
    fireEvent.click(screen.getByText('SAVE'));
    expect((await screen.findByRole('alert')).textContent).toBe(UNREADABLE_MESSAGE);
    expect(updates()).toEqual([]);
    expect(inserts()).toEqual([]);
    expect(saved).toEqual([]);
  });
});
