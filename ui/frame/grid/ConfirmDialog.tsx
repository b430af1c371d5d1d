import type { ReactNode } from 'react';
import { CircleHelpIcon, TriangleAlertIcon } from '../icons';
import { Button } from '../kit/Button';
import { Typography } from '../kit/Typography';
import { Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from './Modal';

export interface ConfirmDialogProps {
  isOpen: boolean;
  onClose: () => void;
  title?: ReactNode;
  message?: ReactNode;
  onConfirm: () => void;
  confirmText?: ReactNode;
  cancelText?: ReactNode;
  variant?: 'primary' | 'danger' | string;
  isLoading?: boolean;
}

/** Asks before an action. It never closes itself on confirm: the page decides. */
export function ConfirmDialog({ isOpen, onClose, title = 'Confirm Action', message, onConfirm, confirmText = 'Confirm', cancelText = 'Cancel', variant = 'primary', isLoading = false }: ConfirmDialogProps) {
  const danger = variant === 'danger';
  return (
    <Modal isOpen={isOpen} onClose={onClose} size="sm">
      <ModalHeader onClose={onClose}>
        <div className={danger ? 'pw-confirm-head pw-danger' : 'pw-confirm-head'}>
          {danger ? <TriangleAlertIcon size={20} /> : <CircleHelpIcon size={20} />}
          <ModalTitle>{title}</ModalTitle>
        </div>
      </ModalHeader>
      <ModalBody>
        <Typography variant="body1" color="secondary" align="center" component="p" className="pw-confirm-message">
          {message}
        </Typography>
      </ModalBody>
      <ModalFooter>
        <Button variant="secondary" onClick={onClose} disabled={isLoading}>
          {cancelText}
        </Button>
        <Button variant={danger ? 'danger' : 'primary'} isLoading={isLoading} onClick={onConfirm}>
          {confirmText}
        </Button>
      </ModalFooter>
    </Modal>
  );
}
