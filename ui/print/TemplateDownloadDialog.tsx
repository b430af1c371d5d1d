// Fetching a template from the maker's storage belongs with the template
// designer, which is not in this build yet; until then the dialog says so.
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle } from '../frame/kit';

export interface TemplateDownloadDialogProps {
  isOpen: boolean;
  onClose: () => void;
  fileName: string;
  onDownloaded?: () => void;
}

export function TemplateDownloadDialog({ isOpen, onClose, fileName }: TemplateDownloadDialogProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} size="sm">
      <ModalHeader onClose={onClose}>
        <ModalTitle>Download print format</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <Alert variant="info" message={`Downloading ${fileName || 'a template'} is not available in this version.`} />
      </ModalBody>
      <ModalFooter>
        <Button variant="secondary" onClick={onClose}>
          Close
        </Button>
      </ModalFooter>
    </Modal>
  );
}
