// SAVE in a voucher's header dialogs: a header never stored closes as it is
// (it waits for the voucher's first save); a stored one is stored again and
// the dialog closes once that held, or says it did not.
import { useState } from 'react';
import { num } from '../../db/values';
import type { VoucherMaster } from '../records';

export function useHeaderSave(onClose: () => void, notSaved: string) {
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState('');

  const save = async (master: VoucherMaster, store: (master: VoucherMaster) => Promise<boolean>) => {
    if (busy) return;
    if (num(master.sl_no) <= 0) return onClose();
    setBusy(true);
    setFailed('');
    try {
      if (await store(master)) onClose();
      else setFailed(notSaved);
    } finally {
      setBusy(false);
    }
  };

  return { busy, failed, setFailed, save };
}
