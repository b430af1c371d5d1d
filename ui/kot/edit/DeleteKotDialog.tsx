// Deletes a whole ticket with a reason, its table's total refreshed with it.
// Used by the edit page, the pending page and the pending-ticket report.
import { useEffect, useState } from 'react';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField } from '../../frame/kit';
import { deleteKot } from '../kotWriters';
import type { KotHeader } from '../records';

export const REASON_REQUIRED = 'Write a reason';

export interface DeleteKotDialogProps {
  isOpen: boolean;
  setOpen: (open: boolean) => void;
  kot: Pick<KotHeader, 'id' | 'table_id'> | null;
  onDeleted: () => void;
}

export function DeleteKotDialog({ isOpen, setOpen, kot, onDeleted }: DeleteKotDialogProps) {
  const [reason, setReason] = useState('');
  const [warning, setWarning] = useState('');
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (!isOpen) return;
    setReason('');
    setWarning('');
  }, [isOpen]);

  const remove = async () => {
    if (!kot || busy) return;
    // Taken as typed: a reason of blanks is still a reason.
    if (reason === '') {
      setWarning(REASON_REQUIRED);
      return;
    }
    setBusy(true);
    try {
      // The ticket's table is refreshed in the same transaction.
      const rows = await deleteKot(kot.id, reason);
      if (rows <= 0) return;
      setOpen(false);
      onDeleted();
    } catch (error) {
      console.error({ err: 'Error in deleting a ticket', error });
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen={isOpen} onClose={() => setOpen(false)} size="md" data-dialog="DeleteKotDialog">
      <ModalHeader showClose={false}>
        <ModalTitle>DELETE KOT</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <TextField
          fullWidth
          autoFocus
          name="deletion-reason"
          label="DELETION REASON"
          placeholder="Enter reason for deleting KOT..."
          value={reason}
          onChange={(e) => {
            setReason(e.target.value);
            setWarning('');
          }}
        />
        {warning !== '' && <Alert variant="warning" className="pw-edit-alert" message={warning} />}
      </ModalBody>
      <ModalFooter>
        <Button variant="danger" name="delete-kot" isLoading={busy} onClick={() => void remove()}>
          DELETE
        </Button>
        <Button variant="outline" disabled={busy} onClick={() => setOpen(false)}>
          CANCEL
        </Button>
      </ModalFooter>
    </Modal>
  );
}
