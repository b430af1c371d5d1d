// The one date field of every form and toolbar: the date shows and is typed
// as DD-MM-YYYY like every other date of the application (the web view's own
// date input draws the machine locale's order instead). The value handed in
// and out is the local calendar date as yyyy-mm-dd, '' while the text names
// no date.
import { useState } from 'react';
import { formatDate, isoDate, readDate } from '../../db/formats';
import { TextField, type TextFieldProps } from './TextField';

export interface DateFieldProps extends Omit<TextFieldProps, 'type' | 'value' | 'onChange'> {
  /** yyyy-mm-dd, or '' for none. */
  value: string;
  onChange: (iso: string) => void;
}

/** yyyy-mm-dd as typed into the field (the midnight of that local date); '' for none. */
const isoOf = (typed: string): string => {
  const day = readDate(typed);
  return Number.isNaN(day) ? '' : isoDate(day);
};

/** What the field shows for a yyyy-mm-dd value. */
const shownOf = (iso: string): string => (iso === '' ? '' : formatDate(readDate(iso)));

export function DateField({ value, onChange, onBlur, ...rest }: DateFieldProps) {
  const [typed, setTyped] = useState(() => shownOf(value));
  const [shownFor, setShownFor] = useState(value);
  // A new value from outside (TODAY, a voucher loaded) replaces the text, unless the text already says it.
  if (value !== shownFor) {
    setShownFor(value);
    if (isoOf(typed) !== value) setTyped(shownOf(value));
  }
  return (
    <TextField
      {...rest}
      type="text"
      inputMode="numeric"
      placeholder="DD-MM-YYYY"
      value={typed}
      onChange={(e) => {
        const text = e.target.value;
        setTyped(text);
        const iso = isoOf(text);
        if (iso !== value) onChange(iso);
      }}
      onBlur={(e) => {
        // A date typed another way (2-3-2026, 2026-03-02) settles into the one form; text that
        // names no date goes back to the date kept, where the form keeps one.
        const iso = isoOf(typed);
        if (iso !== '' || value !== '') setTyped(shownOf(iso !== '' ? iso : value));
        onBlur?.(e);
      }}
    />
  );
}
