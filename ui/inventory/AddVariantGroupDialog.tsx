// Adds a variant (type 1) or an add-on group (type 2). The fields keep their
// values between openings; every SAVE stores a new row.
import { useState } from 'react';
import { Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, SelectYN, TextField, focusNavHandler } from '../frame/kit';
import { insertCategory } from './categories';
import { CATEGORY_TYPES, blankCategory, text, type CategoryRecord } from './records';

export interface AddVariantGroupDialogProps {
  open: boolean;
  setOpen: (open: boolean) => void;
  afterAdd?: (record: CategoryRecord) => void;
  type?: number;
}

export function AddVariantGroupDialog({ open, setOpen, afterAdd, type = CATEGORY_TYPES.VARIANT_GROUP }: AddVariantGroupDialogProps) {
  const [record, setRecord] = useState<CategoryRecord>(() => ({ ...blankCategory(), stock: 'N', pricing: 'Y' }));
  const [busy, setBusy] = useState(false);
  const close = () => setOpen(false);

  const save = async () => {
    setBusy(true);
    try {
      const row: CategoryRecord = { ...record, cat_type: type };
      if ((await insertCategory(row)) > 0) {
        afterAdd?.(row);
        close();
      }
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen={open} onClose={close} size="sm" onKeyDown={focusNavHandler} data-dialog="AddVariantGroupDialog">
      <ModalHeader onClose={close}>
        <ModalTitle>{type === CATEGORY_TYPES.ADDON_GROUP ? 'ADD ADD-ON GROUP' : 'ADD VARIANT'}</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-inv-dialog-fields">
          <TextField label="Name" placeholder="Enter name" fullWidth tabIndex={1} value={text(record.cat_name)} onChange={(e) => setRecord({ ...record, cat_name: e.target.value })} />
          <div className="pw-inv-two">
            <SelectYN label="Maintain Stock?" value={text(record.stock) || 'N'} onChange={(e) => setRecord({ ...record, stock: e.target.value })} />
            <SelectYN label="Has Pricing?" value={text(record.pricing) || 'Y'} onChange={(e) => setRecord({ ...record, pricing: e.target.value })} />
          </div>
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" isLoading={busy} onClick={() => void save()}>
          SAVE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
