// Tells that a ticket did not print, with the error's text.
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../../frame/kit';

export interface PrintFailedDialogProps {
  isOpen: boolean;
  error: string;
  /** CLOSE and the close icon. */
  onClose: () => void;
  /** Escape, which also takes the route one step back; `onClose` when not given. */
  onEscape?: () => void;
}

export function PrintFailedDialog({ isOpen, error, onClose, onEscape }: PrintFailedDialogProps) {
  return (
    <Modal isOpen={isOpen} onClose={onEscape ?? onClose} size="md" data-dialog="PrintFailedDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>PRINT FAILED</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <Alert variant="error" message={error} />
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" onClick={onClose}>
          CLOSE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
