// Tells that a ticket or an invoice did not print, with the error's text.
import { TriangleAlertIcon } from '../frame/icons';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../frame/kit';
import './printFailed.css';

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
    <Modal isOpen={isOpen} onClose={onEscape ?? onClose} size="sm" data-dialog="PrintFailedDialog">
      <ModalHeader onClose={onClose}>
        <div className="pw-print-failed-head">
          <TriangleAlertIcon size={20} aria-hidden="true" />
          <ModalTitle>PRINT FAILED</ModalTitle>
        </div>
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
