// How a Select reads its options: a text is both value and shown text; a
// record's value is `value`, else `key`, else empty, and its shown text is
// `label`, else `value`, else empty.

export interface SelectOptionRecord {
  value?: string | number;
  key?: string | number;
  label?: string | number;
  disabled?: boolean;
}

export type SelectOption = string | SelectOptionRecord;

export function optionValue(option: SelectOption): string {
  if (typeof option === 'string') return option;
  const v = option.value ?? option.key;
  return v == null ? '' : String(v);
}

export function optionLabel(option: SelectOption): string {
  if (typeof option === 'string') return option;
  const v = option.label ?? option.value;
  return v == null ? '' : String(v);
}
