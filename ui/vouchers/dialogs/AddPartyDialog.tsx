// Adds a party ledger (a customer, a supplier, or a ledger of any group the
// page names): the checked record goes to the page, which stores it together
// with whatever takes it (the voucher's party) as one unit. The dialog closes
// only once that is stored, and says why when it was not.
import { useEffect, useState } from 'react';
import type { LedgerRecord } from '../../accounts/records';
import { BLANK_LEDGER, INDIAN_STATES, type AccountGroup, type IndianState } from '../../db/lists';
import { text } from '../../db/values';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, Select, TextField, focusNavHandler } from '../../frame/kit';
import { PARTY_NOT_SAVED } from '../partyOnVoucher';
import { DEFAULT_PARTY_STATE, hasContactDetails, partyToStore } from './partyForm';

export interface AddPartyDialogProps {
  open: boolean;
  onClose: () => void;
  group: Readonly<AccountGroup> | null | undefined;
  /** Stores the new ledger (and what takes it); answers '' when stored, else the reason. */
  onSave: (ledger: Partial<LedgerRecord>) => Promise<string>;
}

type Message = { error: boolean; text: string } | null;

const STATE_OPTIONS = INDIAN_STATES.map((s) => ({ value: s.id, label: s.stateName }));

export function AddPartyDialog({ open, onClose, group, onSave }: AddPartyDialogProps) {
  const [form, setForm] = useState<Record<string, unknown>>({ ...BLANK_LEDGER });
  const [state, setState] = useState<Readonly<IndianState> | undefined>(DEFAULT_PARTY_STATE);
  const [message, setMessage] = useState<Message>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (!open) return;
    setForm({ ...BLANK_LEDGER });
    setState(DEFAULT_PARTY_STATE);
    setMessage(null);
  }, [open]);

  const field = (name: string) => ({
    value: text(form[name]),
    onChange: (e: { target: { value: string } }) => setForm((f) => ({ ...f, [name]: e.target.value })),
  });

  const save = async () => {
    if (busy) return;
    const checked = partyToStore(form, group, state);
    if ('error' in checked) return setMessage({ error: true, text: checked.error });
    setBusy(true);
    setMessage({ error: false, text: 'Please wait while saving.' });
    const record = checked.record as Partial<LedgerRecord>;
    try {
      const failed = await onSave(record);
      if (failed === '') {
        setMessage({ error: false, text: 'Party saved successfully' });
        onClose();
      } else {
        setMessage({ error: true, text: failed === PARTY_NOT_SAVED ? failed : `${PARTY_NOT_SAVED}: ${failed}` });
      }
    } finally {
      setBusy(false);
    }
  };

  const contacts = hasContactDetails(group);
  let tab = 1;
  return (
    <Modal isOpen={open} onClose={onClose} size="lg" onKeyDown={focusNavHandler} data-dialog="AddPartyDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>{`ADD PARTY ${group ? `- ${group.group_name}` : ''}`.trim()}</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-vch-dialog-fields">
          <TextField
            label="Party Name"
            name="ledger_name"
            placeholder="Enter party name"
            style={{ textTransform: 'uppercase' }}
            autoFocus
            tabIndex={tab++}
            fullWidth
            {...field('ledger_name')}
          />
          {contacts && (
            <>
              <div className="pw-vch-caption">Contact Details</div>
              <TextField label="Address" name="ledger_address" tabIndex={tab++} fullWidth {...field('ledger_address')} />
              <div className="pw-vch-dialog-row">
                <TextField label="City" name="ledger_city" tabIndex={tab++} fullWidth {...field('ledger_city')} />
                <Select
                  label="State"
                  name="ledger_state"
                  options={STATE_OPTIONS}
                  value={state?.id ?? ''}
                  onChange={(e) => setState(INDIAN_STATES.find((s) => s.id === e.target.value))}
                  fullWidth
                />
              </div>
              <div className="pw-vch-dialog-row">
                <TextField label="Phone No" name="ledger_phone_no" tabIndex={tab++} fullWidth {...field('ledger_phone_no')} />
                <TextField label="Email" name="ledger_email" tabIndex={tab++} fullWidth {...field('ledger_email')} />
              </div>
              <div className="pw-vch-dialog-row">
                <TextField label="PAN" name="ledger_pan" tabIndex={tab++} fullWidth {...field('ledger_pan')} />
                <TextField label="GSTIN" name="ledger_gstin" tabIndex={tab++} fullWidth {...field('ledger_gstin')} />
              </div>
            </>
          )}
          {message && <Alert variant={message.error ? 'error' : 'success'} message={message.text} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save-party" isLoading={busy} disabled={busy} onClick={() => void save()}>
          SAVE PARTY
        </Button>
      </ModalFooter>
    </Modal>
  );
}
