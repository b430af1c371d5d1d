// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { focusNavHandler } from './focusNav';
import { Modal } from './Modal';

afterEach(cleanup);

function Fields({ onSave }: { onSave?: () => void }) {
  return (
    <>
      <input aria-label="f1" tabIndex={1} defaultValue="one" />
      <input aria-label="f2" tabIndex={2} defaultValue="two" />
      <select aria-label="f3" tabIndex={3}>
        <option>a</option>
      </select>
      <input aria-label="f4" tabIndex={4} />
      <button type="button" tabIndex={5} onClick={onSave}>
        Save
      </button>
    </>
  );
}

describe('focusNavHandler', () => {
  it('moves by tab index inside the open dialog only, never to the page behind', () => {
    render(
      <>
        <input aria-label="behind" tabIndex={2} />
        <Modal isOpen onClose={() => {}} onKeyDown={focusNavHandler}>
          <input aria-label="d1" tabIndex={1} defaultValue="abc" />
          <input aria-label="d3" tabIndex={3} />
        </Modal>
      </>,
    );
    const d1 = screen.getByLabelText('d1');
    d1.focus();
    const e = fireEvent.keyDown(d1, { key: 'Enter' });
    // No field 2 in the dialog: the page's field 2 is not taken, focus stays.
    expect(e).toBe(false); // default cancelled
    expect(document.activeElement).toBe(d1);
  });

  it('Enter and ArrowDown go forward, ArrowUp back, selecting the text; the last field stays', () => {
    render(
      <div role="dialog" onKeyDown={focusNavHandler}>
        <Fields />
      </div>,
    );
    const [f1, f2, f4] = ['f1', 'f2', 'f4'].map((l) => screen.getByLabelText(l) as HTMLInputElement);
    f1.focus();
    fireEvent.keyDown(f1, { key: 'Enter' });
    expect(document.activeElement).toBe(f2);
    expect([f2.selectionStart, f2.selectionEnd]).toEqual([0, 3]);
    fireEvent.keyDown(f2, { key: 'ArrowUp' });
    expect(document.activeElement).toBe(f1);
    fireEvent.keyDown(f1, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(f2);
    fireEvent.keyDown(f2, { key: 'Tab' });
    expect(document.activeElement).toBe(f2);
    f4.focus();
    // Field 4 then the Save button (tab index 5): the button is focusable, so Enter goes there.
    fireEvent.keyDown(f4, { key: 'Enter' });
    expect(document.activeElement?.textContent).toBe('Save');
  });

  it('leaves buttons, selects and text areas alone', () => {
    const onSave = vi.fn();
    render(
      <div role="dialog" onKeyDown={focusNavHandler}>
        <Fields onSave={onSave} />
      </div>,
    );
    const select = screen.getByLabelText('f3');
    select.focus();
    expect(fireEvent.keyDown(select, { key: 'ArrowDown' })).toBe(true);
    expect(document.activeElement).toBe(select);
    const save = screen.getByText('Save');
    save.focus();
    expect(fireEvent.keyDown(save, { key: 'Enter' })).toBe(true);
    expect(document.activeElement).toBe(save);
  });

  it('with fields 1 to 4 and no 5, Enter on field 4 keeps the focus there', () => {
    render(
      <div role="dialog" onKeyDown={focusNavHandler}>
        {[1, 2, 3, 4].map((i) => (
          <input key={i} aria-label={`g${i}`} tabIndex={i} />
        ))}
      </div>,
    );
    const g4 = screen.getByLabelText('g4');
    g4.focus();
    fireEvent.keyDown(g4, { key: 'Enter' });
    expect(document.activeElement).toBe(g4);
  });
});
