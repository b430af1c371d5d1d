import { useId, useState, type ChangeEvent, type InputHTMLAttributes, type ReactNode, type Ref } from 'react';
import { CheckIcon } from '../icons';
import { cx, pick } from './cx';
import { describedBy, FieldNotes } from './FieldFrame';

const TOGGLES = ['primary', 'secondary', 'outline', 'ghost', 'danger'] as const;
const SIZES = ['sm', 'md', 'lg'] as const;

export interface CheckboxProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'size' | 'type'> {
  label?: ReactNode;
  error?: string | boolean;
  helperText?: ReactNode;
  variant?: string;
  size?: string;
  ref?: Ref<HTMLInputElement>;
}

/**
 * A check box whose visible part is its label. Controlled when `checked` is
 * given; otherwise it keeps its own state from `defaultChecked`.
 */
export function Checkbox({ label, error, helperText, disabled = false, checked, defaultChecked = false, onChange, variant = 'default', size = 'md', id, className, style, ref, ...rest }: CheckboxProps) {
  const ownId = useId();
  const boxId = id ?? `checkbox-${ownId.replace(/[^a-zA-Z0-9_-]/g, '')}`;
  const [own, setOwn] = useState<boolean>(defaultChecked);
  const controlled = checked !== undefined;
  const on = controlled ? Boolean(checked) : own;
  const hasError = Boolean(error);
  const toggle = variant === 'default' ? null : variant === 'bordered' ? 'secondary' : pick(variant, TOGGLES, 'secondary');
  const s = pick(size, SIZES, 'md');

  function handle(e: ChangeEvent<HTMLInputElement>) {
    if (!controlled) setOwn(e.target.checked);
    onChange?.(e);
  }

  return (
    <div className={cx('pw-check', disabled && 'pw-disabled', className)} style={style}>
      <label
        htmlFor={boxId}
        className={cx(toggle ? 'pw-toggle' : 'pw-check-row', toggle && `pw-toggle-${toggle}`, toggle && `pw-toggle-${s}`, on && 'pw-on', hasError && 'pw-error')}
      >
        <input
          ref={ref}
          id={boxId}
          type="checkbox"
          className="pw-visually-hidden"
          checked={on}
          disabled={disabled}
          onChange={handle}
          aria-invalid={hasError || undefined}
          aria-describedby={describedBy(boxId, error, helperText)}
          {...rest}
        />
        <span className={toggle ? 'pw-toggle-mark' : 'pw-check-box'} aria-hidden="true">
          <CheckIcon size={12} strokeWidth={3} className="pw-check-mark" />
        </span>
        {label != null && <span className={toggle ? 'pw-toggle-text' : 'pw-check-label'}>{label}</span>}
      </label>
      <FieldNotes id={boxId} error={error} helperText={helperText} helperClass="pw-check-helper" errorClass="pw-check-error" />
    </div>
  );
}
