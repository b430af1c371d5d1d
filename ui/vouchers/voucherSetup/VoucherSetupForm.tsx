// The form of one voucher type: its stock effect and, for sales and
// purchase, its ledger flag and default ledgers. CANCEL puts the stored row
// back; SAVE writes the form to the row.
import { text } from '../../db/values';
import { Alert, Button, Card, CardContent, CardFooter, CardHeader, CardTitle, Select, SelectYN, TextField } from '../../frame/kit';
import { LedgerSelect } from '../../accounts/LedgerSelect';
import type { VoucherSetup } from '../records';
import { STOCK_OPTIONS, type SetupForm } from './setupForms';
import type { SetupLedgerLists } from './setupRows';

export interface VoucherSetupFormProps {
  form: SetupForm;
  record: VoucherSetup;
  lists: SetupLedgerLists;
  onChange: (record: VoucherSetup) => void;
  onCancel: () => void;
  onSave: () => void;
  busy: boolean;
  failure: string;
  /** Says the form was saved. */
  notice: string;
}

export function VoucherSetupForm({ form, record, lists, onChange, onCancel, onSave, busy, failure, notice }: VoucherSetupFormProps) {
  const set = (values: Partial<VoucherSetup>) => onChange({ ...record, ...values });
  return (
    <Card className="pw-setup-card" data-part="VoucherSetupForm">
      <CardHeader>
        <CardTitle>{`VOUCHER SETUP — ${text(record.vch_name)}`}</CardTitle>
      </CardHeader>
      <CardContent>
        <div className="pw-setup-fields">
          <TextField label="Voucher Name" name="vch_name" value={text(record.vch_name)} readOnly fullWidth />
          <Select label="Maintain Stock" name="stock" options={STOCK_OPTIONS} value={text(record.stock) || 'N'} onChange={(e) => set({ stock: e.target.value })} fullWidth />
          {form.ledgerFlag && <SelectYN label="Ledger" name="ledger" value={text(record.ledger) || 'N'} onChange={(e) => set({ ledger: e.target.value })} fullWidth />}
          {form.ledgers.map(({ label, column, list }) => (
            <LedgerSelect
              key={column}
              label={label}
              name={column}
              list={lists[list]}
              ledger={{ id: text(record[column]) }}
              onChoose={(l) =>
                set(column === 'party_ledger_id' ? { party_ledger_id: l?.id ?? '', party_ledger_name: text(l?.ledger_name) } : { [column]: l?.id ?? '' })
              }
              fullWidth
            />
          ))}
        </div>
        {failure !== '' && <Alert variant="error" message={failure} />}
        {failure === '' && notice !== '' && <Alert variant="success" message={notice} />}
      </CardContent>
      <CardFooter className="pw-setup-footer">
        <Button variant="secondary" name="cancel" disabled={busy} onClick={onCancel}>
          CANCEL
        </Button>
        <Button variant="primary" name="save" isLoading={busy} disabled={busy} onClick={onSave}>
          {' SAVE '}
        </Button>
      </CardFooter>
    </Card>
  );
}
