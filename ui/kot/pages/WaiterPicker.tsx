// The dialog in which order entry and the ticket edit page choose a waiter.
// Every live waiter is offered, active or not.
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import { CheckIcon, UserSquareIcon } from '../../frame/icons';
import { Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField } from '../../frame/kit';
import { text, type WaiterRecord } from '../records';
import { listWaiters } from '../waiters';
import './kot.css';

export interface WaiterPickerProps {
  isOpen: boolean;
  onClose: () => void;
  onChoose: (waiter: WaiterRecord) => void;
  /** The id of the waiter shown as chosen. */
  selectedId?: string;
}

export const PickerTexts = {
  LOADING: 'Loading...',
  FAILED: 'Could not load waiters.',
  NONE: 'No waiters found',
  NO_MATCH: 'No matching waiters',
} as const;

/** The waiters whose name, code or phone holds the trimmed text, case-insensitively. */
export function pickWaiters(waiters: readonly WaiterRecord[], search: string): WaiterRecord[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === '') return [...waiters];
  return waiters.filter((w) => [w.waiter_name, w.waiter_code, w.contact_no].some((v) => text(v).toLowerCase().includes(wanted)));
}

/** Code and phone (those present) joined by "  |  ", or "-". */
export function waiterDetail(waiter: WaiterRecord): string {
  const parts = [text(waiter.waiter_code), text(waiter.contact_no)].filter((p) => p !== '');
  return parts.length > 0 ? parts.join('  |  ') : '-';
}

export function WaiterPicker({ isOpen, onClose, onChoose, selectedId = '' }: WaiterPickerProps) {
  const [waiters, setWaiters] = useState<WaiterRecord[]>([]);
  const [search, setSearch] = useState('');
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState('');

  useEffect(() => {
    if (!isOpen) return;
    let live = true;
    setSearch('');
    setError('');
    setLoading(true);
    listWaiters()
      .then((rows) => {
        if (!live) return;
        if (rows) setWaiters(rows);
        else {
          setWaiters([]);
          setError(PickerTexts.FAILED);
        }
      })
      .catch((e: unknown) => {
        console.error('Failed to load waiters:', e);
        if (live) {
          setWaiters([]);
          setError(PickerTexts.FAILED);
        }
      })
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [isOpen]);

  const kept = useMemo(() => pickWaiters(waiters, search), [waiters, search]);

  function choose(waiter: WaiterRecord) {
    onChoose(waiter);
    onClose();
  }

  // Only a list on show can be chosen from: while it loads or after a failed
  // read, the waiters of an earlier opening are still held but not offered.
  const offered = !loading && error === '';

  function onKey(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === 'Enter' && offered && kept.length === 1) {
      event.preventDefault();
      choose(kept[0]);
    }
  }

  return (
    <Modal isOpen={isOpen} onClose={onClose} size="md" data-dialog="WaiterPicker">
      <ModalHeader onClose={onClose}>
        <ModalTitle className="pw-kot-title-icon">
          <UserSquareIcon size={18} /> Select Waiter
        </ModalTitle>
      </ModalHeader>
      <ModalBody>
        <TextField autoFocus fullWidth placeholder="Search by name, code or phone..." aria-label="Search waiters" value={search} onChange={(e) => setSearch(e.target.value)} onKeyDown={onKey} />
        {loading && <div className="pw-kot-picker-note">{PickerTexts.LOADING}</div>}
        {error !== '' && <div className="pw-kot-picker-note pw-kot-error">{error}</div>}
        {offered && (
          <div className="pw-kot-picker-list" role="listbox" aria-label="Waiters">
            {kept.length === 0 ? (
              <div className="pw-kot-picker-note">{waiters.length === 0 ? PickerTexts.NONE : PickerTexts.NO_MATCH}</div>
            ) : (
              kept.map((w) => {
                const on = selectedId !== '' && w.id === selectedId;
                return (
                  <button type="button" key={w.id} role="option" aria-selected={on} className={on ? 'pw-kot-picker-entry pw-on' : 'pw-kot-picker-entry'} onClick={() => choose(w)}>
                    <span>
                      <div className="pw-kot-picker-name">{text(w.waiter_name)}</div>
                      <div className="pw-kot-picker-detail">{waiterDetail(w)}</div>
                    </span>
                    {on && <CheckIcon size={16} />}
                  </button>
                );
              })
            )}
          </div>
        )}
      </ModalBody>
      <ModalFooter>
        <Button variant="outline" onClick={onClose}>
          Cancel
        </Button>
      </ModalFooter>
    </Modal>
  );
}
