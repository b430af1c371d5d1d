// How the customer paid: cash, bank or UPI, the change or what is still due,
// and the customer, found by phone or made new. All three buttons run the
// same save; the page decides what follows it (print, leave). The dialog
// works on a copy of the header and stays open, with the reason, when the
// save fails.
import { useEffect, useRef, useState } from 'react';
import { findLedgerByPhone } from '../../accounts/ledgers';
import { formatAmount } from '../../db/formats';
import { num, text } from '../../db/values';
import { Alert, Button, Modal, ModalBody, ModalFooter, ModalHeader, ModalTitle, TextField, focusNavHandler } from '../../frame/kit';
import type { VoucherMaster } from '../records';
import {
  changeBank,
  changeCash,
  changeName,
  changePhone,
  isLookupPhone,
  newCustomerLedger,
  openSettlement,
  settledHeader,
  takeLookup,
  type Settlement,
} from '../settlement';

/** What follows a stored settlement. */
export type SettleNext = 'stay' | 'print' | 'exit';

export interface SettleBillDialogProps {
  open: boolean;
  onClose: () => void;
  master: VoucherMaster;
  /** Stores the settlement; answers '' when it is stored, else the reason. */
  onSave: (header: VoucherMaster, customer: Record<string, unknown> | null, next: SettleNext) => Promise<string>;
}

export function SettleBillDialog({ open, onClose, master, onSave }: SettleBillDialogProps) {
  const [settlement, setSettlement] = useState<Settlement<VoucherMaster>>(() => openSettlement(master));
  const latest = useRef(settlement);
  const lookup = useRef<Promise<void>>(Promise.resolve());
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState('');
  const cashRef = useRef<HTMLInputElement>(null);

  const update = (next: Settlement<VoucherMaster>) => {
    latest.current = next;
    setSettlement(next);
  };

  useEffect(() => {
    if (!open) return;
    update(openSettlement(master));
    setMessage('');
    cashRef.current?.focus();
    // Each opening copies the header as it is then.
  }, [open]);

  const leavePhone = () => {
    const phone = text(latest.current.copy.ledger_phone);
    if (!isLookupPhone(phone)) return;
    lookup.current = findLedgerByPhone(phone)
      .then((found) => {
        if (text(latest.current.copy.ledger_phone) === phone) update(takeLookup(latest.current, phone, found));
      })
      .catch((error: unknown) => console.error({ err: 'Error in finding a customer by phone', error }));
  };

  const save = async (next: SettleNext) => {
    if (saving) return;
    setSaving(true);
    setMessage('');
    try {
      await lookup.current;
      const s = latest.current;
      const checked = settledHeader(s);
      if ('error' in checked) return setMessage(checked.error);
      const failed = await onSave(checked.header, newCustomerLedger(s), next);
      if (failed !== '') setMessage(failed);
    } finally {
      setSaving(false);
    }
  };

  const { copy, due } = settlement;
  return (
    <Modal isOpen={open} onClose={onClose} size="md" onKeyDown={focusNavHandler} data-dialog="SettleBillDialog">
      <ModalHeader onClose={onClose}>
        <ModalTitle>SETTLE BILL &amp; RECEIPT</ModalTitle>
      </ModalHeader>
      <ModalBody>
        <div className="pw-vch-dialog-fields">
          <TextField
            ref={cashRef}
            label="Cash Amount"
            name="cash"
            tabIndex={1}
            autoFocus
            fullWidth
            inputMode="decimal"
            value={settlement.cashText}
            onChange={(e) => update(changeCash(latest.current, e.target.value))}
          />
          <TextField
            label="Bank/UPI"
            name="bank"
            tabIndex={2}
            fullWidth
            inputMode="decimal"
            value={settlement.bankText}
            onChange={(e) => update(changeBank(latest.current, e.target.value))}
          />
          <div className="pw-vch-strip" data-part="summary">
            <div>
              <span className="pw-vch-strip-label">Grand Total</span>
              <span className="pw-vch-strip-value" data-field="grand_total">
                {formatAmount(copy.grand_total)}
              </span>
            </div>
            <div>
              <span className="pw-vch-strip-label">Received</span>
              <span className="pw-vch-strip-value" data-field="rcpt_total">
                {formatAmount(copy.rcpt_total)}
              </span>
            </div>
            <div className={due ? 'pw-vch-due' : 'pw-vch-paid'}>
              <span className="pw-vch-strip-label" data-field="change-label">
                {due ? 'Due' : 'Return'}
              </span>
              <span className="pw-vch-strip-value" data-field="cash_to_customer">
                {formatAmount(num(copy.cash_to_customer))}
              </span>
            </div>
          </div>
          <TextField
            label="Phone No."
            name="phone"
            tabIndex={3}
            fullWidth
            inputMode="tel"
            value={text(copy.ledger_phone)}
            onChange={(e) => update(changePhone(latest.current, e.target.value))}
            onBlur={leavePhone}
          />
          <TextField
            label="Customer Name"
            name="customer"
            tabIndex={4}
            fullWidth
            value={text(copy.ledger_name)}
            onChange={(e) => update(changeName(latest.current, e.target.value))}
          />
          {message !== '' && <Alert variant="error" message={message} />}
        </div>
      </ModalBody>
      <ModalFooter>
        <Button variant="primary" name="save" tabIndex={5} disabled={saving} onClick={() => void save('stay')}>
          {saving ? 'SAVING...' : 'SAVE'}
        </Button>
        <Button variant="secondary" name="save-print" tabIndex={6} disabled={saving} onClick={() => void save('print')}>
          SAVE AND PRINT
        </Button>
        <Button variant="outline" name="save-exit" tabIndex={7} disabled={saving} onClick={() => void save('exit')}>
          SAVE AND EXIT
        </Button>
      </ModalFooter>
    </Modal>
  );
}
