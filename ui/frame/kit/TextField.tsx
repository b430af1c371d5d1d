import type { InputHTMLAttributes, ReactNode, Ref } from 'react';
import { cx, randomId } from './cx';
import { describedBy, FieldFrame } from './FieldFrame';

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
  return (
    <FieldFrame id={fieldId} label={label} error={error} helperText={helperText} fullWidth={fullWidth} disabled={disabled}>
      <input
        ref={ref}
        id={fieldId}
        type={type}
        disabled={disabled}
        autoComplete="off"
        aria-invalid={hasError || undefined}
        aria-describedby={describedBy(fieldId, error, helperText)}
        className={cx('pw-input', hasError && 'pw-error', endAdornment != null && 'pw-has-end', className)}
        style={style}
        {...rest}
      />
      {endAdornment != null && <span className="pw-input-end">{endAdornment}</span>}
    </FieldFrame>
  );
}
