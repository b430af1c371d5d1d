// "/lezr/:id/save": a new ledger for the id "n", else the stored ledger of
// the id. Suppliers and customers also carry their contact details.
import { BookIcon } from '../frame/icons';
import { ACCOUNT_GROUPS, INDIAN_STATES } from '../db/lists';
import { Alert, Button, Card, CardContent, CardFooter, PageHeader, Select, TextField } from '../frame/kit';
import { useParams } from '../frame/navigation';
import { HeaderColours } from './colours';
import { groupOf, isPartyGroup } from './ledgerForm';
import { text, type LedgerRecord } from './records';
import { useLedgerForm } from './useLedgerForm';
import './accounts.css';

const GROUP_OPTIONS = ACCOUNT_GROUPS.map((g) => ({ value: g.id, label: g.group_name }));
const STATE_OPTIONS = INDIAN_STATES.map((s) => ({ value: s.id, label: s.stateName }));

export function LedgerMasterPage() {
  const { id = 'n' } = useParams<'id'>();
  const form = useLedgerForm(id);
  const named = form.group !== undefined && form.group.id !== 1;
  const party = isPartyGroup(form.group?.id);

  const field = (name: keyof LedgerRecord, label: string, className?: string) => (
    <TextField label={label} name={name} className={className} value={text(form.record[name])} onChange={(e) => form.change(name, e.target.value)} fullWidth />
  );

  return (
    <div className="pw-ac-page" data-page="LedgerMasterPage">
      <PageHeader icon={BookIcon} iconBg={HeaderColours.emerald} breadcrumb="Accounts" title="Ledger Master" />
      <div className="pw-ac-form">
        <Card className="pw-ac-card pw-ac-card-md">
          <CardContent className="pw-ac-fields pw-ac-two">
            <div className="pw-ac-span-2">
              <Select
                label="Ledger Group"
                name="group_id"
                placeholder="Select a ledger group..."
                options={GROUP_OPTIONS}
                value={form.group ? String(form.group.id) : ''}
                onChange={(e) => form.setGroup(groupOf(e.target.value))}
                fullWidth
              />
            </div>
            {named && <div className="pw-ac-span-2">{field('ledger_name', 'Ledger Name', 'pw-ac-upper')}</div>}
            {party && (
              <>
                <div className="pw-ac-span-2 pw-ac-caption">Contact Details</div>
                <div className="pw-ac-span-2">{field('ledger_address', 'Address')}</div>
                {field('ledger_city', 'City')}
                <Select
                  label="State"
                  name="ledger_state"
                  options={STATE_OPTIONS}
                  value={form.state.id}
                  onChange={(e) => {
                    const chosen = INDIAN_STATES.find((s) => s.id === e.target.value);
                    if (chosen) form.setState(chosen);
                  }}
                  fullWidth
                />
                {field('ledger_phone_no', 'Phone No')}
                {field('ledger_email', 'Email')}
                {field('ledger_pan', 'PAN')}
                {field('ledger_gstin', 'GSTIN')}
              </>
            )}
            {form.message.text !== '' && <Alert className="pw-ac-span-2" variant={form.message.error ? 'error' : 'success'} message={form.message.text} />}
          </CardContent>
          {named && (
            <CardFooter className="pw-ac-foot">
              <Button variant="primary" size="md" isLoading={form.busy} disabled={form.busy || form.unreadable} onClick={() => void form.save()}>
                SAVE LEDGER
              </Button>
            </CardFooter>
          )}
        </Card>
      </div>
    </div>
  );
}
