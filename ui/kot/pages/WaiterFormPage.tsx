// The waiter form: a new waiter for the id "n", else the waiter of the route
// id. Name and code are stored upper-case, the phone number as typed.
import { useEffect, useState, type FormEvent } from 'react';
import { CloseIcon } from '../../frame/icons';
import { Button, IconButton, Select, TextField, focusNavHandler } from '../../frame/kit';
import { goBack, useLeaveTo, useParams } from '../../frame/navigation';
import { text, type WaiterRecord } from '../records';
import { blankWaiter, getWaiter, insertWaiter, updateWaiter } from '../waiters';
import './kot.css';

export const WaiterMessages = {
  NAME_REQUIRED: 'Waiter name is required.',
  NOT_SAVED: 'Failed to save waiter information.',
  ERROR: 'An error occurred during save.',
} as const;

const STATUS_OPTIONS = [
  { value: '1', label: 'ACTIVE' },
  { value: '0', label: 'INACTIVE' },
];

/** The record a save writes; null while the name is empty (blanks alone count as empty). */
export function waiterToSave(waiter: WaiterRecord): WaiterRecord | null {
  if (text(waiter.waiter_name).trim() === '') return null;
  return { ...waiter, waiter_name: text(waiter.waiter_name).toUpperCase(), waiter_code: text(waiter.waiter_code).toUpperCase() };
}

export function WaiterFormPage() {
  const { id = 'n' } = useParams<'id'>();
  const isNew = id === 'n';
  const [waiter, setWaiter] = useState<WaiterRecord>(blankWaiter);
  const [busy, setBusy] = useState(false);
  const leave = useLeaveTo('/waiters/0/list');
  const [message, setMessage] = useState<{ text: string; error: boolean } | null>(null);

  useEffect(() => {
    let live = true;
    setWaiter(blankWaiter());
    if (isNew) return;
    setBusy(true);
    void getWaiter(id)
      .then((row) => live && row && setWaiter(row))
      .catch((error: unknown) => console.error({ err: 'Error in reading a waiter', error }))
      .finally(() => live && setBusy(false));
    return () => {
      live = false;
    };
  }, [id, isNew]);

  const change = (field: keyof WaiterRecord, value: string | number) => setWaiter((w) => ({ ...w, [field]: value }));

  async function save(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    const record = waiterToSave(waiter);
    if (!record) {
      setMessage({ text: WaiterMessages.NAME_REQUIRED, error: true });
      return;
    }
    setBusy(true);
    setMessage(null);
    try {
      const written = isNew ? await insertWaiter(record) : await updateWaiter(id, record);
      if (written > 0) leave();
      else setMessage({ text: WaiterMessages.NOT_SAVED, error: true });
    } catch (error) {
      console.error({ err: 'Error in saving a waiter', error });
      setMessage({ text: WaiterMessages.ERROR, error: true });
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="pw-kot-page" data-page="WaiterFormPage">
      <div className="pw-kot-form-holder">
        <form className="pw-kot-form" onSubmit={(e) => void save(e)} onKeyDown={focusNavHandler}>
          <div className="pw-kot-form-head">
            <div>
              <div className="pw-kot-form-caption">Staff Management</div>
              <h2 className="pw-kot-form-title">{isNew ? 'New Waiter' : 'Edit Waiter'}</h2>
            </div>
            <IconButton icon={CloseIcon} color="red" aria-label="Close" title="Close" onClick={goBack} />
          </div>
          <TextField
            label="Full Name"
            name="waiter_name"
            placeholder="Enter waiter name..."
            className="pw-kot-upper"
            tabIndex={1}
            autoFocus
            value={text(waiter.waiter_name)}
            onChange={(e) => change('waiter_name', e.target.value)}
            fullWidth
          />
          <TextField
            label="Waiter Code"
            name="waiter_code"
            placeholder="E.g. W01"
            className="pw-kot-upper"
            tabIndex={2}
            value={text(waiter.waiter_code)}
            onChange={(e) => change('waiter_code', e.target.value)}
            fullWidth
          />
          <TextField
            label="Contact No."
            name="contact_no"
            placeholder="Phone number..."
            tabIndex={3}
            value={text(waiter.contact_no)}
            onChange={(e) => change('contact_no', e.target.value)}
            fullWidth
          />
          <Select
            label="Account Status"
            name="status"
            options={STATUS_OPTIONS}
            value={String(Number(waiter.status) === 1 ? 1 : 0)}
            onChange={(e) => change('status', Number(e.target.value))}
            fullWidth
          />
          <p className={message?.error ? 'pw-kot-message pw-kot-error' : 'pw-kot-message'} role="status">
            {message?.text ?? ''}
          </p>
          <div className="pw-kot-form-actions">
            <Button variant="outline" size="md" disabled={busy} onClick={goBack}>
              CANCEL
            </Button>
            <Button type="submit" size="md" isLoading={busy}>
              {isNew ? 'CREATE' : 'UPDATE'}
            </Button>
          </div>
        </form>
      </div>
    </div>
  );
}
