// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ActionMenu } from './ActionMenu';
import { ConfirmDialog } from './ConfirmDialog';
import { DataGrid, growLeastWidth, stickyOffsets, type GridColumn } from './DataGrid';
import { Modal } from './Modal';

afterEach(cleanup);

describe('ActionMenu', () => {
  it('opens on the trigger, closes on Escape, on a press outside, and closes before running the choice', () => {
    const order: string[] = [];
    const onEdit = vi.fn(() => order.push(document.querySelector('[role="menu"]') ? 'open' : 'closed'));
    const rowClick = vi.fn();
    render(
      <div onClick={rowClick}>
        <ActionMenu trigger={<button type="button">more</button>} options={[{ label: 'Edit', onClick: onEdit }, { divider: true }, { label: 'Gone', disabled: true, onClick: onEdit }]} />
        <p>outside</p>
      </div>,
    );
    fireEvent.click(screen.getByText('more'));
    expect(screen.getByRole('menu')).toBeTruthy();
    expect(rowClick).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();

    fireEvent.click(screen.getByText('more'));
    fireEvent.mouseDown(screen.getByText('outside'));
    expect(screen.queryByRole('menu')).toBeNull();

    fireEvent.click(screen.getByText('more'));
    fireEvent.click(screen.getByText('Gone'));
    expect(onEdit).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Edit'));
    expect(order).toEqual(['closed']);
    expect(rowClick).not.toHaveBeenCalled();
  });
});

describe('Modal and ConfirmDialog', () => {
  it('draws nothing while closed; Escape calls onClose; the layer closes only when asked to; scrolling is locked while open', () => {
    const onClose = vi.fn();
    const { rerender } = render(<Modal isOpen={false} onClose={onClose}>body</Modal>);
    expect(screen.queryByRole('dialog')).toBeNull();
    rerender(<Modal isOpen onClose={onClose}>body</Modal>);
    expect(document.body.classList.contains('pw-modal-open')).toBe(true);
    const layer = document.querySelector('.pw-modal-layer') as HTMLElement;
    fireEvent.mouseDown(layer);
    fireEvent.click(layer);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);

    rerender(<Modal isOpen onClose={onClose} closeOnOutsideClick>body</Modal>);
    fireEvent.mouseDown(screen.getByRole('dialog'));
    fireEvent.click(layer); // a press that began inside the panel is no click outside
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.mouseDown(layer);
    fireEvent.click(layer);
    expect(onClose).toHaveBeenCalledTimes(2);

    rerender(<Modal isOpen={false} onClose={onClose}>body</Modal>);
    expect(document.body.classList.contains('pw-modal-open')).toBe(false);
  });

  it('while loading, cancel is disabled and confirm spins; the cross and Escape still close', () => {
    const onClose = vi.fn();
    const onConfirm = vi.fn();
    render(<ConfirmDialog isOpen onClose={onClose} onConfirm={onConfirm} message="Delete it?" variant="danger" confirmText="Delete" isLoading />);
    expect(screen.getByText('Confirm Action')).toBeTruthy();
    expect((screen.getByText('Cancel') as HTMLButtonElement).disabled).toBe(true);
    const confirm = screen.getByText('Delete').closest('button') as HTMLButtonElement;
    expect(confirm.disabled).toBe(true);
    expect(confirm.getAttribute('aria-busy')).toBe('true');
    fireEvent.click(screen.getByLabelText('Close'));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(onConfirm).not.toHaveBeenCalled();
  });
});

describe('DataGrid', () => {
  it('numbers rows by index, draws cells, and says so when empty', () => {
    type Row = { name: string; paise: number };
    const columns = [
      { name: '#', selector: (_r: Row, i: number) => i + 1, width: '40px' },
      { name: 'Item', selector: (r: Row) => r.name },
      { name: 'Amount', cell: (r: Row) => <b>{(r.paise / 100).toFixed(2)}</b>, right: true },
    ];
    const { rerender } = render(<DataGrid columns={columns} rows={[{ name: '<i>Tea</i>', paise: 1250 }, { name: 'Coffee', paise: 2000 }]} />);
    const cells = screen.getAllByRole('cell').map((c) => c.textContent);
    expect(cells).toEqual(['1', '<i>Tea</i>', '12.50', '2', 'Coffee', '20.00']);
    expect(document.querySelector('.pw-grid i')).toBeNull();
    rerender(<DataGrid columns={columns} rows={[]} />);
    expect(screen.getByText('There are no records to display')).toBeTruthy();
  });

  it.each([
    // the trailing action columns with a fixed width hold the right edge
    ['one action column', [{ selector: 1 }, { actions: 1, width: '60px' }], [null, 0]],
    ['two, the farther one offset by the nearer', [{ selector: 1 }, { actions: 1, width: '48px' }, { actions: 1, width: '40px' }], [null, 40, 0]],
    ['a value column ends the run', [{ actions: 1, width: '48px' }, { selector: 1, width: '80px' }], [null, null]],
    ['an action column that grows does not stick', [{ selector: 1 }, { actions: 1, grow: 1 }], [null, null]],
    ['an action column without a pixel width does not stick', [{ selector: 1 }, { actions: 1, width: '10%' }], [null, null]],
    // drawn data (amounts, badges) is not an action, however narrow and fixed
    ['drawn prices before the add button', [{ cell: 1, grow: 3 }, { cell: 1, width: '100px' }, { cell: 1, width: '100px' }, { actions: 1, width: '60px' }], [null, null, null, 0]],
    ['a drawn status last', [{ selector: 1 }, { cell: 1, width: '90px' }], [null, null]],
    ['no action columns', [{ selector: 1, width: '80px' }, { cell: 1, width: '60px' }], [null, null]],
  ])('%s', (_case, shapes, offsets) => {
    const columns = shapes.map((shape, i) => ({
      name: String(i),
      width: 'width' in shape ? shape.width : undefined,
      grow: 'grow' in shape ? shape.grow : undefined,
      selector: 'selector' in shape ? () => i : undefined,
      cell: 'cell' in shape || 'actions' in shape ? () => <i>{i}</i> : undefined,
      actions: 'actions' in shape,
    }));
    expect(stickyOffsets(columns)).toEqual(offsets);
  });

  // The growing columns' least width for a grid of `room` pixels, as the window works it out.
  const leastAt = (columns: GridColumn<number>[], room: number) => {
    const css = growLeastWidth(columns, stickyOffsets(columns)).replace(/var\(--pw-grid-room, \d+px\)/, `${room}px`).replace(/px/g, '');
    return new Function('max', 'min', `return ${css}`)(Math.max, Math.min) as number;
  };
  const ticket: GridColumn<number>[] = [
    { name: '#', width: '28px' },
    { name: 'ITEM NAME', grow: 3 },
    { name: 'QTY', width: '40px' },
    { name: 'AMOUNT', width: '88px' },
    { name: 'ACTIONS', width: '70px', actions: true },
  ];
  it.each([
    // 28 + 40 + 70 (88 less a fifth) + 70 pinned (never less) + 1 for the border line = 209 px for the others
    ['a wide ticket keeps the name its 160 px', ticket, 1000, 160],
    ['a ticket beside an open sidebar shares what the others leave', ticket, 288, 79],
    ['a narrower one stops at the floor and scrolls', ticket, 200, 72],
    ['two growing columns share equally', [{ name: 'A', grow: 1 }, { name: 'B', grow: 2 }, { name: 'C', width: '100px' }], 241, 80],
    ['a width that is not in pixels takes nothing from the share', [{ name: 'A', grow: 1 }, { name: 'B', width: '10%' }], 121, 120],
    ['no growing column', [{ name: 'A', width: '100px' }], 50, 160],
  ])('%s', (_case, columns, room, least) => {
    expect(leastAt(columns, room)).toBeCloseTo(least);
  });
});
