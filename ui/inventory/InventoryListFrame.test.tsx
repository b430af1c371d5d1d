// @vitest-environment jsdom
// The inventory list frame's footer: EXPORT writes the records of the rows
// shown, built only once its dialog opens; a list with neither export nor
// print shows both buttons disabled, saying why.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PackageIcon } from '../frame/icons';
import { InventoryListFrame } from './InventoryListFrame';

type Dish = { id: string; name: string };
const DISHES: Dish[] = [
  { id: 'D1', name: 'DAL' },
  { id: 'D2', name: 'RICE' },
];

const frame = (more: Partial<Parameters<typeof InventoryListFrame<Dish>>[0]> = {}) =>
  render(
    <InventoryListFrame<Dish>
      page="TestListPage"
      icon={PackageIcon}
      title="Dishes"
      search=""
      setSearch={() => undefined}
      searchPlaceholder="Search..."
      actions={null}
      columns={[{ name: 'NAME', selector: (row) => row.name }]}
      rows={DISHES}
      figures={null}
      {...more}
    />,
  );

const button = (label: string) => screen.getByText(label).closest('button') as HTMLButtonElement;

afterEach(cleanup);

describe('the inventory list frame', () => {
  it('exports the rows shown, building the records only when EXPORT is pressed', () => {
    const records = vi.fn((rows: readonly Dish[]) => rows.map((r) => ({ NAME: r.name })));
    frame({ exportAs: { filename: 'dishes', records } });
    expect(records).not.toHaveBeenCalled();
    fireEvent.click(button('EXPORT'));
    expect(records).toHaveBeenLastCalledWith(DISHES);
    expect(screen.getByText(/2 rows/)).toBeTruthy();
  });

  it('disables EXPORT and PRINT with the reason when the list offers neither', () => {
    frame({ unavailableTitle: 'Not available for dishes' });
    for (const label of ['EXPORT', 'PRINT']) {
      expect(button(label).disabled).toBe(true);
      expect(button(label).title).toBe('Not available for dishes');
    }
  });
});
