// Confirms and runs the deletion of one voucher with everything it wrote.
// "Delete Voucher" waits until this id's header has arrived, so a press can
// never act on a blank or another voucher's record (the deletion reads the
// lines as stored, inside its own unit); a failure shows its reason and
// leaves the button usable again.
import { startTransition, useEffect, useState } from 'react';
import { errorText } from '../../db/errorText';
import { formatAmount } from '../../db/formats';
import { TriangleAlertIcon } from '../../frame/icons';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../../frame/kit';
import { blankVoucherMaster, LIVE, text, type VoucherMaster } from '../records';
import { getVoucherMaster } from '../voucherStore';
import { DeleteVoucherTexts, deleteVoucher } from '../voucherDeletion';
import './deleteVoucher.css';

export interface DeleteVoucherDialogProps {
  open: boolean;
  setOpen: (open: boolean) => void;
  id: string;
  /** Called after a successful delete. */
  reload: () => void;
}

export const VOUCHER_UNREADABLE = 'The voucher could not be read';

export function DeleteVoucherDialog({ open, setOpen, id, reload }: DeleteVoucherDialogProps) {
  const [header, setHeader] = useState<VoucherMaster>(blankVoucherMaster);
  const [readyId, setReadyId] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState('');

  useEffect(() => {
    if (!open) return;
    let live = true;
    setHeader(blankVoucherMaster());
    setReadyId('');
    setFailure('');
    setBusy(false);
    getVoucherMaster(id).then(
      (found) => {
        if (!live) return;
        if (!found) return setFailure(DeleteVoucherTexts.NOT_FOUND);
        setHeader(found);
        if (found.is_active !== LIVE) return setFailure(DeleteVoucherTexts.DELETED);
        setReadyId(id);
      },
      (error: unknown) => {
        console.error({ err: 'Error in reading a voucher to delete', error });
        if (live) setFailure(`${VOUCHER_UNREADABLE}: ${errorText(error)}`);
      },
    );
    return () => {
      live = false;
    };
  }, [open, id]);

  const close = () => setOpen(false);
  const remove = async () => {
    if (busy || readyId !== id) return;
    setBusy(true);
    setFailure('');
    try {
      await deleteVoucher(header);
      setBusy(false);
      close();
      // The dialog goes at once; the list behind it draws its new reading after.
      startTransition(reload);
    } catch (error) {
      console.error({ err: 'Error in deleting a voucher', error });
      setFailure(errorText(error));
      setBusy(false);
    }
  };

  return (
    <Modal isOpen={open} onClose={close} size="md" data-dialog="DeleteVoucherDialog">
      <ModalHeader onClose={close}>
        <div className="pw-delvch-head">
          <span className="pw-delvch-mark">
            <TriangleAlertIcon size={20} />
          </span>
          <div>
            <ModalTitle>Delete Voucher</ModalTitle>
            <div className="pw-delvch-sub">This action cannot be undone</div>
          </div>
        </div>
      </ModalHeader>
      <ModalBody>
        <div className="pw-delvch-warning">Permanently deleting this voucher will remove all associated records and cannot be reversed.</div>
        <div className="pw-delvch-card">
          <div className="pw-delvch-label">Voucher Number</div>
          <div className="pw-delvch-number">{text(header.vch_no)}</div>
          <div className="pw-delvch-fields">
            <div>
              <div className="pw-delvch-label">Customer</div>
              <div className="pw-delvch-value">{text(header.ledger_name)}</div>
            </div>
            <div>
              <div className="pw-delvch-label">Phone</div>
              <div className="pw-delvch-value">{text(header.ledger_phone)}</div>
            </div>
            <div>
              <div className="pw-delvch-label">MRP Total</div>
              <div className="pw-delvch-value">{formatAmount(header.mrp_total)}</div>
            </div>
            <div>
              <div className="pw-delvch-label">Grand Total</div>
              <div className="pw-delvch-value pw-delvch-total">{formatAmount(header.grand_total)}</div>
            </div>
          </div>
        </div>
        {failure !== '' && <Alert variant="error" className="pw-delvch-failure" message={failure} />}
      </ModalBody>
      <ModalFooter>
        <Button variant="secondary" onClick={close}>
          Cancel
        </Button>
        <Button variant="danger" name="delete-voucher" isLoading={busy} disabled={readyId !== id} onClick={() => void remove()}>
          Delete Voucher
        </Button>
      </ModalFooter>
    </Modal>
  );
}
