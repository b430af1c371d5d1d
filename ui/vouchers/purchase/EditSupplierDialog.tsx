// The purchase's supplier, dates and references. A choice of supplier and
// each date store the header at once (when it has been stored before);
// "Suppl. Inv. No." and "Order No." are stored on leaving them, and the
// address waits in memory for the next store. Texts typed while a store
// runs stay on the header after it.
import { useEffect, useRef, useState } from 'react';
import { AccountGroupIds } from '../../db/lists';
import { text } from '../../db/values';
import { Alert, Button, DateField, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField, focusNavHandler } from '../../frame/kit';
import { LedgerSelect } from '../../accounts/LedgerSelect';
import { usePartyLedgers } from '../dialogs/usePartyLedgers';
import { useHeaderSave } from '../dialogs/useHeaderSave';
import { VoucherNoDateRow } from '../dialogs/VoucherNoDateRow';
import type { VoucherMaster } from '../records';
import { withCustomer } from '../headerEdits';
import { dateInputValue, lacksTexts, memoryTexts, type MemoryField, type MemoryTexts } from './supplierDetails';

export interface EditSupplierDialogProps {
  open: boolean;
  onClose: () => void;
  master: VoucherMaster;
  setMaster: (master: VoucherMaster) => void;
  /** Puts the header in memory and, when it has been stored before, stores it; answers whether that held. */
  store: (master: VoucherMaster) => Promise<boolean>;
}

export const SUPPLIER_NOT_SAVED = 'The supplier and bill details were not saved.';

export function EditSupplierDialog({ open, onClose, master, setMaster, store }: EditSupplierDialogProps) {
  const ledgers = usePartyLedgers(open, AccountGroupIds.SUNDRY_CREDITOR);
  const [texts, setTexts] = useState<MemoryTexts>(() => memoryTexts(master));
  const { busy, failed, setFailed, save } = useHeaderSave(onClose, SUPPLIER_NOT_SAVED);
  const textsRef = useRef(texts);
  textsRef.current = texts;

  useEffect(() => {
    if (!open) return;
    keepTexts(memoryTexts(master));
    setFailed('');
    // The texts start from the header each time the dialog opens.
  }, [open]);

  // A store that lands takes the header as stored; what was typed meanwhile goes back on it.
  useEffect(() => {
    if (open && lacksTexts(master, textsRef.current)) setMaster({ ...master, ...textsRef.current });
  }, [open, master, setMaster]);

  const storeWith = async (change: Partial<VoucherMaster>) => {
    setFailed('');
    if (!(await store({ ...master, ...textsRef.current, ...change }))) setFailed(SUPPLIER_NOT_SAVED);
  };

  const keepTexts = (next: MemoryTexts) => {
    textsRef.current = next;
    setTexts(next);
  };

  const typeText = (field: MemoryField, value: string) => {
    keepTexts({ ...textsRef.current, [field]: value });
    setMaster({ ...master, [field]: value });
  };

  const memoryField = (field: MemoryField, label: string, tab: number, storeOnLeave: boolean) => (
    <TextField
      label={label}
      name={field}
      tabIndex={tab}
      fullWidth
      value={texts[field]}
      onChange={(e) => typeText(field, e.target.value)}
      onBlur={storeOnLeave ? () => void storeWith({}) : undefined}
    />
  );

  const dateField = (field: 'bill_dt' | 'order_dt', label: string, tab: number) => (
    <DateField label={label} name={field} tabIndex={tab} fullWidth value={dateInputValue(master[field])} onChange={(iso) => void storeWith({ [field]: iso })} />
  );

  return (
    <Modal isOpen={open} onClose={onClose} size="lg" onKeyDown={focusNavHandler} data-dialog="EditSupplierDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>EDIT SUPPLIER &amp; BILL DETAILS</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-vch-dialog-fields">
          <VoucherNoDateRow
            master={master}
            onDate={(dated) => {
              if (dated !== master) void storeWith({ long_date: dated.long_date, str_date: dated.str_date });
            }}
          />
          <div className="pw-vch-dialog-row">
            {memoryField('bill_no', 'Suppl. Inv. No.', 2, true)}
            {dateField('bill_dt', 'Suppl. Inv. Dt.', 3)}
          </div>
          <LedgerSelect
            label="Supplier"
            name="supplier"
            list={ledgers}
            ledger={{ id: master.ledger_id }}
            onChoose={(l) => {
              if (!l) return;
              const chosen = withCustomer(master, l);
              // The chosen supplier's address replaces the one in memory.
              keepTexts({ ...textsRef.current, ledger_addr: chosen.ledger_addr });
              void storeWith({ ledger_id: chosen.ledger_id, ledger_name: chosen.ledger_name, ledger_phone: chosen.ledger_phone, ledger_addr: chosen.ledger_addr });
            }}
            fullWidth
          />
          <div className="pw-vch-dialog-row">
            <TextField label="Phone No." name="ledger_phone" value={text(master.ledger_phone)} readOnly fullWidth />
            {memoryField('ledger_addr', 'Address', 4, false)}
          </div>
          <div className="pw-vch-dialog-row">
            {memoryField('order_no', 'Order No.', 5, true)}
            {dateField('order_dt', 'Order Date', 6)}
          </div>
          {failed !== '' && <Alert variant="error" message={failed} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save-supplier" tabIndex={7} isLoading={busy} disabled={busy} onClick={() => void save({ ...master, ...textsRef.current }, store)}>
          SAVE
        </Button>
      </ModalFooter>
    </Modal>
  );
}
