// The ledger form's state: the chosen group and state, the record being
// typed, the message, and whether a save is running. A ledger that could
// not be read is never saved over: the form says so and stays shut.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { AccountGroup, IndianState } from '../db/lists';
import { useLeaveTo } from '../frame/navigation';
import { blankLedger, DEFAULT_STATE, isNewLedgerId, LedgerFormMessages, NO_MESSAGE, ledgerToSave, readLedgerForm, storeLedger, type FormMessage } from './ledgerForm';
import type { LedgerRecord } from './records';

export function useLedgerForm(id: string) {
  const [group, setGroupNow] = useState<Readonly<AccountGroup> | undefined>(undefined);
  const [state, setState] = useState<Readonly<IndianState>>(DEFAULT_STATE);
  const [record, setRecord] = useState<LedgerRecord>(blankLedger);
  const [busy, setBusy] = useState(false);
  const [unreadable, setUnreadable] = useState(false);
  const [message, setMessage] = useState<FormMessage>(NO_MESSAGE);
  const saving = useRef(false);
  const leave = useLeaveTo('/lezr/0/list');

  useEffect(() => {
    if (isNewLedgerId(id)) return;
    let live = true;
    readLedgerForm(id).then(
      (loaded) => {
        if (!live || !loaded) return;
        setGroupNow(loaded.group);
        setRecord(loaded.record);
        setState(loaded.state);
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading a ledger', error });
        if (!live) return;
        setUnreadable(true);
        setMessage({ error: true, text: LedgerFormMessages.UNREADABLE });
      },
    );
    return () => {
      live = false;
    };
  }, [id]);

  const setGroup = useCallback((chosen: Readonly<AccountGroup> | undefined) => {
    setGroupNow(chosen);
    setMessage(NO_MESSAGE);
  }, []);

  const change = useCallback((field: keyof LedgerRecord, value: string) => setRecord((r) => ({ ...r, [field]: value })), []);

  const save = useCallback(async () => {
    if (saving.current || unreadable) return;
    const checked = ledgerToSave(record, group, state);
    if (!checked.record) {
      setMessage({ error: true, text: checked.message });
      return;
    }
    saving.current = true;
    setBusy(true);
    setMessage({ error: false, text: LedgerFormMessages.SAVING });
    try {
      const answer = await storeLedger(id, checked.record);
      setMessage(answer);
      if (!answer.error) leave();
    } finally {
      saving.current = false;
      setBusy(false);
    }
  }, [id, record, group, state, unreadable, leave]);

  return { group, setGroup, state, setState, record, change, busy, unreadable, message, save };
}
