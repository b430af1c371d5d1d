// The voucher-wide discount, the adjustment and the extra charge, worked on
// copies of the voucher. SAVE stores every line and the header; the page
// takes the copies only once they are stored, and a failed save says so.
import { useEffect, useState } from 'react';
import { formatAmount } from '../../db/formats';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField, focusNavHandler } from '../../frame/kit';
import type { VoucherLineRecord, VoucherMaster } from '../records';
import { changeAdjustment, changeCharge, changeDisc, draftToSave, openDraft, type ApplyDisc, type DiscountDraft } from './discountDraft';

export interface DiscountAdjustmentDialogProps {
  open: boolean;
  onClose: () => void;
  lines: readonly VoucherLineRecord[];
  master: VoucherMaster;
  applyDisc: ApplyDisc;
  /** Stores the lines and the header; answers whether they were stored. */
  onSave: (header: VoucherMaster, lines: VoucherLineRecord[]) => Promise<boolean>;
}

export const DISCOUNT_NOT_SAVED = 'The discount was not saved.';

export function DiscountAdjustmentDialog({ open, onClose, lines, master, applyDisc, onSave }: DiscountAdjustmentDialogProps) {
  const [draft, setDraft] = useState<DiscountDraft>(() => openDraft(lines, master));
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState('');

  useEffect(() => {
    if (!open) return;
    setDraft(openDraft(lines, master));
    setMessage('');
    // A fresh copy on every opening; later changes of the page's voucher do not reach an open dialog.
  }, [open]);

  const save = async () => {
    if (busy) return;
    const checked = draftToSave(draft);
    if ('error' in checked) return setMessage(checked.error);
    setBusy(true);
    setMessage('');
    try {
      if (await onSave(checked.header, checked.lines)) onClose();
      else setMessage(DISCOUNT_NOT_SAVED);
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen={open} onClose={onClose} size="md" onKeyDown={focusNavHandler} data-dialog="DiscountAdjustmentDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>DISCOUNT &amp; ADJUSTMENT</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-vch-dialog-fields">
          <div className="pw-vch-dialog-row">
            <TextField
              label="Disc %"
              name="disc_p"
              tabIndex={1}
              autoFocus
              fullWidth
              value={draft.discText}
              onChange={(e) => setDraft(changeDisc(draft, e.target.value, applyDisc))}
            />
            <TextField label="Discount" name="disc_a" tabIndex={-1} readOnly fullWidth value={formatAmount(draft.header.disc_a)} />
          </div>
          <TextField
            label="Adjustment"
            name="adjustment"
            tabIndex={2}
            fullWidth
            value={draft.adjustmentText}
            onChange={(e) => setDraft(changeAdjustment(draft, e.target.value))}
          />
          <div className="pw-vch-dialog-row">
            <TextField label="Extra Charge" name="ext_charge_head" tabIndex={3} fullWidth value={draft.headText} onChange={(e) => setDraft({ ...draft, headText: e.target.value })} />
            <TextField
              label="Charged Amount"
              name="ext_charge"
              tabIndex={4}
              fullWidth
              value={draft.chargeText}
              onChange={(e) => setDraft(changeCharge(draft, e.target.value))}
            />
          </div>
          {message !== '' && <Alert variant="error" message={message} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save-discount" tabIndex={5} disabled={busy} onClick={() => void save()}>
          {busy ? 'PLEASE WAIT' : 'SAVE'}
        </Button>
      </ModalFooter>
    </Modal>
  );
}
