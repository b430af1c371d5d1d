import type { ReactNode, Ref, SelectHTMLAttributes } from 'react';
import { ChevronDownIcon, PlusIcon } from '../icons';
import { cx, randomId } from './cx';
import { describedBy, FieldFrame } from './FieldFrame';
import { optionLabel, optionValue, type SelectOption } from './selectOptions';

export interface SelectProps extends SelectHTMLAttributes<HTMLSelectElement> {
  label?: ReactNode;
  error?: string | boolean;
  helperText?: ReactNode;
  fullWidth?: boolean;
  options?: SelectOption[];
  placeholder?: string;
  showAddButton?: boolean;
  addButtonVisible?: boolean;
  onAddClick?: () => void;
  addButtonLabel?: string;
  addButtonDisabled?: boolean;
  ref?: Ref<HTMLSelectElement>;
}

export function Select({
  label,
  error,
  helperText,
  fullWidth = false,
  disabled = false,
  id,
  options = [],
  placeholder,
  showAddButton = false,
  addButtonVisible,
  onAddClick,
  addButtonLabel = 'Add',
  addButtonDisabled = false,
  className,
  style,
  children,
  ref,
  ...rest
}: SelectProps) {
  const fieldId = id ?? `select-${randomId()}`;
  const hasError = Boolean(error);
  const withAdd = addButtonVisible ?? showAddButton;
  // Left to itself a list skips the unpickable placeholder and shows (and answers) the first real
  // option, as if it had been chosen; a list the page gives no value starts on the placeholder.
  const startEmpty = placeholder !== undefined && rest.value === undefined && rest.defaultValue === undefined;
  return (
    <FieldFrame id={fieldId} label={label} error={error} helperText={helperText} fullWidth={fullWidth} disabled={disabled}>
      <select
        ref={ref}
        id={fieldId}
        disabled={disabled}
        defaultValue={startEmpty ? '' : undefined}
        aria-invalid={hasError || undefined}
        aria-describedby={describedBy(fieldId, error, helperText)}
        className={cx('pw-input', 'pw-select', hasError && 'pw-error', withAdd && 'pw-with-add', className)}
        style={style}
        {...rest}
      >
        {placeholder !== undefined && (
          <option value="" disabled>
            {placeholder}
          </option>
        )}
        {options.map((o, i) => (
          <option key={`${i}:${optionValue(o)}`} value={optionValue(o)} disabled={typeof o === 'object' ? o.disabled : undefined}>
            {optionLabel(o)}
          </option>
        ))}
        {children}
      </select>
      <ChevronDownIcon size={15} className={cx('pw-select-chevron', withAdd && 'pw-shifted')} />
      {withAdd && (
        <button type="button" className="pw-select-add" aria-label={addButtonLabel} title={addButtonLabel} disabled={disabled || addButtonDisabled} onClick={() => onAddClick?.()}>
          <PlusIcon size={15} />
        </button>
      )}
    </FieldFrame>
  );
}

const YES_NO: SelectOption[] = [
  { value: 'Y', label: 'YES' },
  { value: 'N', label: 'NO' },
];

/** A Select of "Y" (YES) and "N" (NO). */
export function SelectYN(props: Omit<SelectProps, 'options'>) {
  return <Select {...props} options={YES_NO} />;
}
