// What TextField, Select and Checkbox share: the label tied to the control,
// and below it either the error text or the hint, tied by "-error" / "-helper" ids.
import type { ReactNode } from 'react';
import { cx } from './cx';

const present = (node: ReactNode): boolean => node != null && node !== '' && node !== false;

/** The id of the line that describes the control: its error text, else its hint; none for a bare error flag. */
export function describedBy(id: string, error: string | boolean | undefined, helperText: ReactNode): string | undefined {
  if (error) return typeof error === 'string' ? `${id}-error` : undefined;
  return present(helperText) ? `${id}-helper` : undefined;
}

interface FieldNotesProps {
  id: string;
  error?: string | boolean;
  helperText?: ReactNode;
  helperClass: string;
  errorClass: string;
}

/** The hint while there is no error; the error line only when the error is a text. */
export function FieldNotes({ id, error, helperText, helperClass, errorClass }: FieldNotesProps) {
  if (error) {
    return typeof error === 'string' ? (
      <p id={`${id}-error`} className={errorClass}>
        {error}
      </p>
    ) : null;
  }
  return present(helperText) ? (
    <p id={`${id}-helper`} className={helperClass}>
      {helperText}
    </p>
  ) : null;
}

interface FieldFrameProps {
  id: string;
  label?: ReactNode;
  error?: string | boolean;
  helperText?: ReactNode;
  fullWidth: boolean;
  disabled: boolean;
  children: ReactNode;
}

/** Label above, the control (with anything drawn inside its ends), notes below. */
export function FieldFrame({ id, label, error, helperText, fullWidth, disabled, children }: FieldFrameProps) {
  return (
    <div className={cx('pw-field', fullWidth && 'pw-full', disabled && 'pw-disabled')}>
      {present(label) && (
        <label htmlFor={id} className="pw-field-label">
          {label}
        </label>
      )}
      <div className="pw-input-wrap">{children}</div>
      <FieldNotes id={id} error={error} helperText={helperText} helperClass="pw-field-helper" errorClass="pw-field-error" />
    </div>
  );
}
