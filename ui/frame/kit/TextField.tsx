import type { InputHTMLAttributes, ReactNode, Ref } from 'react';
import { cx, randomId } from './cx';

export interface TextFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'size'> {
  label?: ReactNode;
  error?: string | boolean;
  helperText?: ReactNode;
  fullWidth?: boolean;
  endAdornment?: ReactNode;
  ref?: Ref<HTMLInputElement>;
}

/** A labelled input field; `error` as text shows a red line below, `true` only turns it red. */
export function TextField({ label, error, helperText, fullWidth = false, disabled = false, id, type = 'text', endAdornment, className, style, ref, ...rest }: TextFieldProps) {
  const fieldId = id ?? `textfield-${randomId()}`;
  const hasError = Boolean(error);
  const describedBy = hasError && typeof error === 'string' ? `${fieldId}-error` : helperText ? `${fieldId}-helper` : undefined;
  return (
    <div className={cx('pw-field', fullWidth && 'pw-full', disabled && 'pw-disabled')}>
      {label != null && label !== '' && (
        <label htmlFor={fieldId} className="pw-field-label">
          {label}
        </label>
      )}
      <div className="pw-input-wrap">
        <input
          ref={ref}
          id={fieldId}
          type={type}
          disabled={disabled}
          autoComplete="off"
          aria-invalid={hasError || undefined}
          aria-describedby={describedBy}
          className={cx('pw-input', hasError && 'pw-error', endAdornment != null && 'pw-has-end', className)}
          style={style}
          {...rest}
        />
        {endAdornment != null && <span className="pw-input-end">{endAdornment}</span>}
      </div>
      {!hasError && helperText != null && helperText !== '' && (
        <p id={`${fieldId}-helper`} className="pw-field-helper">
          {helperText}
        </p>
      )}
      {hasError && typeof error === 'string' && (
        <p id={`${fieldId}-error`} className="pw-field-error">
          {error}
        </p>
      )}
    </div>
  );
}
