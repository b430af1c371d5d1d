// A voucher line's item name, with its variant in grey when it has one
// (a plain price has none: its variant is "PRIMARY").
import { text } from '../../db/values';
import { PRIMARY_VARIANT_NAME } from '../../inventory/records';
import type { VoucherLineRecord } from '../records';

export const variantOf = (line: Pick<VoucherLineRecord, 'item_variant'>): string => {
  const variant = text(line.item_variant);
  return variant === PRIMARY_VARIANT_NAME ? '' : variant;
};

export function LineNameCell({ line }: { line: VoucherLineRecord }) {
  const variant = variantOf(line);
  return (
    <span className="pw-stk-name">
      {text(line.item_name)}
      {variant !== '' && <span className="pw-stk-variant">{` (${variant})`}</span>}
    </span>
  );
}
