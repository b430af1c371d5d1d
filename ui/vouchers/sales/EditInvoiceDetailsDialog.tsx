// The invoice's number, date, customer and order reference. Each change is
// applied to the page's header at once, in memory; SAVE stores a header that
// was stored before, and a header never stored waits for its first save.
import { useEffect } from 'react';
import { AccountGroupIds } from '../../db/lists';
import { text } from '../../db/values';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField, focusNavHandler } from '../../frame/kit';
import { LedgerSelect } from '../../accounts/LedgerSelect';
import { usePartyLedgers } from '../dialogs/usePartyLedgers';
import { useHeaderSave } from '../dialogs/useHeaderSave';
import { VoucherNoDateRow } from '../dialogs/VoucherNoDateRow';
import { withCustomer } from '../headerEdits';
import type { VoucherMaster } from '../records';

export interface EditInvoiceDetailsDialogProps {
  open: boolean;
  onClose: () => void;
  master: VoucherMaster;
  setMaster: (master: VoucherMaster) => void;
  /** Stores the header; answers whether it was stored. */
  onSave: (master: VoucherMaster) => Promise<boolean>;
}

export function EditInvoiceDetailsDialog({ open, onClose, master, setMaster, onSave }: EditInvoiceDetailsDialogProps) {
  const ledgers = usePartyLedgers(open, AccountGroupIds.SUNDRY_DEBTOR);
  const { busy, failed, setFailed, save } = useHeaderSave(onClose, 'The invoice details were not saved.');

  useEffect(() => {
    if (open) setFailed('');
  }, [open]);

  const field = (name: 'ledger_phone' | 'ledger_addr' | 'order_no' | 'order_dt', label: string, tab: number) => (
    <TextField label={label} name={name} tabIndex={tab} fullWidth value={text(master[name])} onChange={(e) => setMaster({ ...master, [name]: e.target.value })} />
  );

  return (
    <Modal isOpen={open} onClose={onClose} size="lg" onKeyDown={focusNavHandler} data-dialog="EditInvoiceDetailsDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>EDIT INVOICE DETAILS</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-vch-dialog-fields">
          <VoucherNoDateRow master={master} onDate={setMaster} />
          <LedgerSelect label="Customer" name="customer" list={ledgers} ledger={{ id: master.ledger_id }} onChoose={(l) => l && setMaster(withCustomer(master, l))} fullWidth />
          <div className="pw-vch-dialog-row">
            {field('ledger_phone', 'Phone No.', 2)}
            {field('ledger_addr', 'Address', 3)}
          </div>
          <div className="pw-vch-dialog-row">
            {field('order_no', 'Order No.', 4)}
            {field('order_dt', 'Order Date', 5)}
          </div>
          {failed !== '' && <Alert variant="error" message={failed} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save-details" tabIndex={6} isLoading={busy} disabled={busy} onClick={() => void save(master, onSave)}>
          SAVE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
