import { isoDate } from '../../db/formats';
import { text } from '../../db/values';
import { DateField, TextField } from '../../frame/kit';
import { withVoucherDate } from '../headerEdits';
import type { VoucherMaster } from '../records';

export interface VoucherNoDateRowProps {
  master: VoucherMaster;
  /** The header with the chosen date (the same object when the date did not change). */
  onDate: (dated: VoucherMaster) => void;
}

/** A header dialog's first row: the voucher number, read-only, and the voucher date. */
export function VoucherNoDateRow({ master, onDate }: VoucherNoDateRowProps) {
  return (
    <div className="pw-vch-dialog-row">
      <TextField label="Voucher No" name="vch_no" value={text(master.vch_no)} readOnly fullWidth />
      <DateField label="Voucher Date" name="long_date" tabIndex={1} fullWidth value={isoDate(master.long_date)} onChange={(iso) => onDate(withVoucherDate(master, iso))} />
    </div>
  );
}
