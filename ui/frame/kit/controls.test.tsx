// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState, type CSSProperties, type ReactElement } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Button } from './Button';
import { Checkbox } from './Checkbox';
import { DateField } from './DateField';
import { Select } from './Select';
import { optionLabel, optionValue } from './selectOptions';
import { TextField } from './TextField';
import { DataGrid } from '../grid/DataGrid';
import { PeriodToolbar } from '../grid/PeriodToolbar';
import { SearchToolbar } from '../grid/SearchToolbar';
import { Alert } from './Alert';
import { Card } from './Card';
import { AmountChip, FooterBar, StatItem } from './FooterBar';
import { PageHeader } from './PageHeader';
import { Typography } from './Typography';

afterEach(cleanup);

type NoteProps = { error?: string | boolean; helperText?: string };

describe('kit controls', () => {
  it.each([
    ['Y', 'Y', 'Y'],
    [{ key: 'k1' }, 'k1', ''],
    [{ value: 'v1' }, 'v1', 'v1'],
    [{ value: 7, label: 'Seven' }, '7', 'Seven'],
    [{}, '', ''],
  ])('option %j has value %j and text %j', (option, value, label) => {
    expect([optionValue(option), optionLabel(option)]).toEqual([value, label]);
  });

  it('a Select with a placeholder shows it for the empty value, and it cannot be picked', () => {
    function Pick() {
      const [v, setV] = useState('');
      return <Select aria-label="pick" placeholder="Choose" options={['A', 'B']} value={v} onChange={(e) => setV(e.target.value)} />;
    }
    render(<Pick />);
    const select = screen.getByLabelText('pick') as HTMLSelectElement;
    expect(select.selectedOptions[0].textContent).toBe('Choose');
    expect(select.options[0].disabled).toBe(true);
    fireEvent.change(select, { target: { value: 'B' } });
    expect(select.value).toBe('B');
  });

  it('a Select with a placeholder and no value of its page starts on the placeholder, not on the first option', () => {
    render(
      <>
        <Select aria-label="free" placeholder="Choose" options={['A', 'B']} />
        <Select aria-label="given" placeholder="Choose" options={['A', 'B']} defaultValue="B" />
      </>,
    );
    const free = screen.getByLabelText('free') as HTMLSelectElement;
    expect([free.value, free.selectedOptions[0].textContent]).toEqual(['', 'Choose']);
    fireEvent.change(free, { target: { value: 'A' } });
    expect(free.value).toBe('A');
    expect((screen.getByLabelText('given') as HTMLSelectElement).value).toBe('B');
  });

  it('a TextField with error true turns red without an error line and hides its hint', () => {
    render(<TextField label="Name" error helperText="as on the bill" />);
    const input = screen.getByLabelText('Name');
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(input.id).toMatch(/^textfield-[0-9a-z]{9}$/);
    expect(screen.queryByText('as on the bill')).toBeNull();
    expect(document.querySelector('.pw-field-error')).toBeNull();
  });

  // Each control ties its one visible note to its id; a bare error flag shows and names none.
  it.each([
    ['TextField', (p: NoteProps) => <TextField id="f" label="L" {...p} />],
    ['Select', (p: NoteProps) => <Select id="f" label="L" options={['A']} {...p} />],
    ['Checkbox', (p: NoteProps) => <Checkbox id="f" label="L" {...p} />],
  ])('%s shows the error text or the hint, tied to its id', (_name, draw) => {
    const cases: [NoteProps, string | null, string | null][] = [
      [{ helperText: 'hint' }, 'f-helper', 'hint'],
      [{ error: 'Name is required', helperText: 'hint' }, 'f-error', 'Name is required'],
      [{ error: true, helperText: 'hint' }, null, null],
      [{}, null, null],
    ];
    for (const [props, describedBy, note] of cases) {
      const { unmount } = render(draw(props));
      const control = screen.getByLabelText('L');
      expect(control.getAttribute('aria-describedby')).toBe(describedBy);
      expect(describedBy ? document.getElementById(describedBy)?.textContent : null).toBe(note);
      expect(screen.queryByText('hint') !== null).toBe(note === 'hint');
      unmount();
    }
  });

  it('a controlled Checkbox whose page ignores onChange does not change; an uncontrolled one does', () => {
    const onChange = vi.fn();
    render(
      <>
        <Checkbox label="fixed" checked={false} onChange={onChange} />
        <Checkbox label="free" />
      </>,
    );
    const fixed = screen.getByLabelText('fixed') as HTMLInputElement;
    fireEvent.click(fixed);
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(fixed.checked).toBe(false);
    const free = screen.getByLabelText('free') as HTMLInputElement;
    expect(free.id).toMatch(/^checkbox-/);
    fireEvent.click(free);
    expect(free.checked).toBe(true);
  });

  it('a loading Button ignores clicks even when not disabled', () => {
    const onClick = vi.fn();
    render(
      <Button isLoading disabled={false} onClick={onClick}>
        Save
      </Button>,
    );
    fireEvent.click(screen.getByText('Save'));
    expect(onClick).not.toHaveBeenCalled();
  });

  it('a loading Button looks busy and spins only once the work has run for a moment', () => {
    vi.useFakeTimers();
    try {
      const view = render(<Button isLoading>Save</Button>);
      const button = screen.getByText('Save').closest('button') as HTMLButtonElement;
      // Takes no press at once, but keeps its look until then.
      expect([button.disabled, button.getAttribute('aria-busy'), button.classList.contains('pw-btn-waiting')]).toEqual([true, 'true', true]);
      expect(button.querySelector('.pw-spinner')).toBeNull();
      act(() => vi.advanceTimersByTime(149));
      expect(button.querySelector('.pw-spinner')).toBeNull();
      act(() => vi.advanceTimersByTime(1));
      expect(button.querySelector('.pw-spinner')).not.toBeNull();
      expect(button.classList.contains('pw-btn-waiting')).toBe(false);
      // Loading again starts the wait again.
      view.rerender(<Button>Save</Button>);
      expect([button.disabled, button.querySelector('.pw-spinner')]).toEqual([false, null]);
      view.rerender(<Button isLoading>Save</Button>);
      expect([button.classList.contains('pw-btn-waiting'), button.querySelector('.pw-spinner')]).toEqual([true, null]);
    } finally {
      vi.useRealTimers();
    }
  });

  // Every control takes the page's extra styling on its own outer element, after its own class.
  type Styled = { className: string; style: CSSProperties };
  it.each<[string, string, (p: Styled) => ReactElement]>([
    ['Typography', 'pw-typo', (p) => <Typography {...p}>t</Typography>],
    ['Card', 'pw-card', (p) => <Card {...p} />],
    ['Alert', 'pw-alert', (p) => <Alert message="m" {...p} />],
    ['PageHeader', 'pw-page-header', (p) => <PageHeader title="T" closable={false} {...p} />],
    ['FooterBar', 'pw-footer-bar', (p) => <FooterBar {...p} />],
    ['StatItem', 'pw-stat', (p) => <StatItem label="Tickets" value={3} {...p} />],
    ['AmountChip', 'pw-amount-chip', (p) => <AmountChip label="Total" value="10.00" {...p} />],
    ['DataGrid', 'pw-grid', (p) => <DataGrid columns={[]} rows={[]} {...p} />],
    ['SearchToolbar', 'pw-toolbar', (p) => <SearchToolbar search="" setSearch={() => {}} {...p} />],
    ['PeriodToolbar', 'pw-toolbar', (p) => <PeriodToolbar period={[0, 1]} setPeriod={() => {}} search="" setSearch={() => {}} {...p} />],
  ])('%s takes the page\'s class and style', (_name, own, draw) => {
    const { container } = render(draw({ className: 'page-extra', style: { marginTop: '7px' } }));
    const root = container.firstElementChild as HTMLElement;
    expect(root.className.split(' ')).toEqual(expect.arrayContaining([own, 'page-extra']));
    expect(root.className.indexOf(own)).toBeLessThan(root.className.indexOf('page-extra'));
    expect(root.style.marginTop).toBe('7px');
  });
});

describe('DateField', () => {
  // A voucher form keeps its date and ignores text that names none.
  function VoucherDate({ seen }: { seen: string[] }) {
    const [date, setDate] = useState('2026-01-04');
    return (
      <DateField
        aria-label="Voucher Date"
        value={date}
        onChange={(iso) => {
          seen.push(iso);
          if (iso !== '') setDate(iso);
        }}
      />
    );
  }
  const input = () => screen.getByLabelText('Voucher Date') as HTMLInputElement;
  const typeIn = (text: string) => fireEvent.change(input(), { target: { value: text } });

  it('keeps what is typed while it names no date yet, hands on each date it names, and settles on leaving', () => {
    const seen: string[] = [];
    render(<VoucherDate seen={seen} />);
    expect(input().value).toBe('04-01-2026');
    typeIn('1');
    typeIn('15-1-202');
    expect(input().value).toBe('15-1-202');
    typeIn('15-1-2026');
    expect(input().value).toBe('15-1-2026');
    fireEvent.blur(input());
    expect(input().value).toBe('15-01-2026');
    // text that names no date goes back to the date the form kept
    typeIn('31-02-2026');
    fireEvent.blur(input());
    expect(input().value).toBe('15-01-2026');
    expect(seen).toEqual(['', '', '2026-01-15', '']);
  });
});

