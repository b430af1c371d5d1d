// A drop-down of ledgers by name. It shows the list entry whose id is the
// given ledger's, or the empty choice; choosing hands the entry to the page.
import { Select, type SelectProps } from '../frame/kit';
import { text } from '../db/values';

export interface LedgerOption {
  id: string;
  ledger_name: unknown;
}

export interface LedgerSelectProps<L extends LedgerOption> extends Omit<SelectProps, 'onChange' | 'options' | 'value' | 'label'> {
  label?: string;
  list: readonly L[];
  ledger: Pick<LedgerOption, 'id'> | null | undefined;
  /** The chosen entry, or nothing for the empty choice. */
  onChoose: (ledger: L | undefined) => void;
}

export function LedgerSelect<L extends LedgerOption>({ label = 'Ledger Name', list, ledger, onChoose, ...rest }: LedgerSelectProps<L>) {
  const shown = list.some((l) => l.id === ledger?.id) ? text(ledger?.id) : '';
  return (
    <Select
      label={label}
      placeholder={`Select ${label}`}
      options={list.map((l) => ({ value: l.id, label: text(l.ledger_name) }))}
      value={shown}
      onChange={(e) => onChoose(list.find((l) => l.id === e.target.value))}
      {...rest}
    />
  );
}
