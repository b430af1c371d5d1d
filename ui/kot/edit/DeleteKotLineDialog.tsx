// Asks before one line is removed from a saved ticket.
import { Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../../frame/kit';

export interface DeleteKotLineDialogProps {
  isOpen: boolean;
  busy: boolean;
  onDelete: () => void;
  onClose: () => void;
}

export function DeleteKotLineDialog({ isOpen, busy, onDelete, onClose }: DeleteKotLineDialogProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} size="sm" data-dialog="DeleteKotLineDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>WARNING</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <p className="pw-edit-warning">This item will be permanently removed from the KOT. Proceed?</p>
      </ModalBody>
      <ModalFooter>
        <Button variant="danger" name="delete-item" isLoading={busy} onClick={onDelete}>
          DELETE ITEM
        </Button>
        <Button variant="outline" onClick={onClose} disabled={busy}>
          CANCEL
        </Button>
      </ModalFooter>
    </Modal>
  );
}
